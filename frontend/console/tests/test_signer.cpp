// The sign command the console build's tests hand brindlec.exe, as a build machine hands it its
// signing tool: signs a file in place with the host's osslsigncode and a test certificate,
// prints the tool's output and ends with its exit code.
//   velmora_test_signer <certificate> <key> <file> [<file name it refuses>]
// Each file it is given is added to "signed.txt" beside the certificate, so a test sees the path
// the tool received; a file of the refused name is not signed, and the run ends with 7.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/host_command.h"

namespace {

std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }
std::string nameOf(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }
std::string inQuotes(const std::string& path) { return "'" + velmora::test::hostPath(path) + "'"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fputs("velmora_test_signer <certificate> <key> <file> [<file name it refuses>]\n", stderr);
    return 2;
  }
  const std::string certificate = argv[1], key = argv[2], file = argv[3];
  const std::string work = folderOf(certificate);
  std::ofstream(work + "\\signed.txt", std::ios::app | std::ios::binary) << file << "\n";
  if (argc == 5 && nameOf(file) == argv[4]) {
    std::puts("velmora_test_signer: this file is refused");
    return 7;
  }
  const std::string output = work + "\\host_output.txt";
  std::remove(output.c_str());
  // Signed beside itself, then in its place; what a failed run made goes.
  const std::string made = inQuotes(file + ".signed");
  const int status =
      velmora::test::runOnHost("( osslsigncode sign -certs " + inQuotes(certificate) + " -key " + inQuotes(key) +
                                   " -n Velmora -in " + inQuotes(file) + " -out " + made + " && mv " + made + " " +
                                   inQuotes(file) + " || { s=$?; rm -f " + made + "; exit $s; } )",
                               work);
  std::ifstream printed(output, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(printed)), std::istreambuf_iterator<char>());
  std::fwrite(text.data(), 1, text.size(), stdout);
  return status;
}
