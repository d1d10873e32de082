#include "ToolPlatform.h"

#include <cstdio>
#include <exception>

#include "model/CArchive.h"

namespace ov::tool {
namespace {

// The reader's description without its own "at offset 0x..: " lead.
std::string WithoutOffset(const std::string& what) {
  const std::size_t cut = what.find(": ");
  return what.rfind("at offset ", 0) == 0 && cut != std::string::npos ? what.substr(cut + 2) : what;
}

void PrintStopPoint(std::size_t offset, const std::string& what) {
  std::fprintf(stderr, "ovtool: reading stopped at byte offset %zu: %s\n", offset, what.c_str());
}

}  // namespace

void ToolPlatform::ShowMessage(const std::string& text) {
  std::string shown = text;
  if (!aliasActual_.empty()) {
    for (std::size_t at = shown.find(aliasActual_); at != std::string::npos;
         at = shown.find(aliasActual_, at + aliasShown_.size()))
      shown.replace(at, aliasActual_.size(), aliasShown_);
  }
  ++messages_;
  std::fprintf(stderr, "%s\n", shown.c_str());
  // The document shows its format message from inside the handler that caught the
  // reader's error, so the error in flight says where the data went wrong.
  if (std::exception_ptr in = std::current_exception()) {
    try {
      std::rethrow_exception(in);
    } catch (const ov::FormatError& e) {
      ReportStopPoint(e.offset(), WithoutOffset(e.what()));
    } catch (...) {
    }
  }
}

void ToolPlatform::ReportStopPoint(std::size_t offset, const std::string& what) {
  stop_ = StopPoint{offset, what};
  PrintStopPoint(offset, what);
}

void ToolPlatform::SetPathAlias(std::string actual, std::string shown) {
  aliasActual_ = std::move(actual);
  aliasShown_ = std::move(shown);
}

void ToolPlatform::ClearPathAlias() {
  aliasActual_.clear();
  aliasShown_.clear();
}

void ToolPlatform::Reset() {
  messages_ = 0;
  stop_.reset();
}

}  // namespace ov::tool
