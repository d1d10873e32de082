// User commands on a document: the input is a sequence of commands (CommandPlayer.h), played
// from the template scenario with armies, or from a scenario the input carries.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "CommandPlayer.h"
#include "model/COVDoc.h"

namespace {

std::unique_ptr<ovfuzz::ImportFiles> files;
std::vector<uint8_t> start;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  // The game folder the build makes beside the program.
  start = ovfuzz::TemplateWithArmies(ov::GameFolderFor((*argv)[0]));
  files = std::make_unique<ovfuzz::ImportFiles>();
  files->WriteFrom(start);
  // The import files go when the fuzzer ends.
  std::atexit([] { files.reset(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ovfuzz::PlayResult result = ovfuzz::Play(start, *files, data, size);
  if (!result.failures.empty()) {
    for (const std::string& f : result.failures) std::fprintf(stderr, "broken %s\n", f.c_str());
    std::abort();
  }
  return 0;
}
