// Pictures that windows draw as their backgrounds, from files an author or a package
// supplies: the platform's picture loader reads one only after the sizes it declares
// pass the check every picture the library loads passes.
#pragma once

#include "core/services/path.h"
#include "forms/picture.h"

namespace imaging {

// An empty picture when the file cannot be read or declares too large a picture.
forms::Picture LoadFormPicture(const core::Path& path);

}  // namespace imaging
