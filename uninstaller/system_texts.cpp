#include "uninstaller/system_texts.h"

#include <map>

#include "core/services/windows_version.h"

namespace uninstaller {

std::string windowsVersionNameFor(unsigned long major, unsigned long minor) {
  // The installer's names, except that no system is too new: those count as Windows 7.
  const std::string name = core::windowsVersionNameFor(major, minor);
  return name == "Windows old" ? "Windows 7" : name;
}

std::string shellErrorText(int code) {
  // Windows-1252, the code page the programs' texts reach the system in.
  static const std::map<int, std::string> texts = {
      {2, "File not found."},
      {3, "O caminho especificado n\xE3o foi encontrado."},
      {5, "File opening denied."},
      {8, "N\xE3o existe mem\xF3ria suficiente para iniciar o processo."},
      {11, "O execut\xE1vel \xE9 inv\xE1lido (non-Win32\xAE .exe ou erro na imagem do .exe )."},
      {26, "A sharing violation occurred."},
      {27, "O tipo de ficheiro \xE9 inv\xE1lido."},
      {28, "The DDE transaction could not be completed because the request timed out."},
      {29, "The DDE transaction failed."},
      {30, "O fichero que est\xE1 a abrir est\xE1 em uso."},
      {31, "N\xE3o existe um programa associado a este ficheiro."},
      {32, "The specified dynamic-link library was not found. "},
  };
  const auto it = texts.find(code);
  return it == texts.end() ? std::string() : it->second;
}

}  // namespace uninstaller
