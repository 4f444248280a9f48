// A metafile's world transform as the platform's player takes it: the player keeps the
// matrix the records give, combined in single precision, and hands it to the device,
// which takes it only when its determinant, tested in single precision, is not 0 and
// otherwise keeps the one before. The player draws at a scale of its own choosing,
// which moves that test's edge; a matrix near it may go either way.
#pragma once

namespace imaging {

// The linear part of a world transform: a logical (x, y) goes to
// (x * m11 + y * m21, x * m12 + y * m22).
struct Linear {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1;
};

// `first` applied, then `second`, in single precision as the player combines them.
Linear Combined(const Linear& first, const Linear& second);

// How far the matrix stretches a length at most: its largest singular value.
double Stretch(const Linear& m);

enum class WorldVerdict {
  Taken,       // the device takes the offered matrix
  Kept,        // the device keeps the one in force, or takes one that draws no larger
  Unknowable,  // not a number, or either outcome possible and the one not followed draws larger
};

// What the device does with `offered` while `inForce` is the matrix it draws with.
WorldVerdict JudgeWorld(const Linear& offered, const Linear& inForce);

}  // namespace imaging
