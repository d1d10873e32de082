/*
 * Runs the document checks over a list of files and reports the outcome as text or JSON. Parsing
 * accepts only file kinds that can be checked, and the later steps depend on that. LintFiles
 * spreads the files over threads, each file getting its own document, and stores each result at
 * the file's position in the request. The report and the exit status are then both worked out from
 * that one list. Ignored problems are dropped while a file is checked, so they reach neither the
 * totals nor the status.
 */
#include "LintCommand.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "DocumentFiles.h"
#include "FileKind.h"
#include "JsonCodec.h"
#include "ToolPlatform.h"
#include "checks/Checks.h"
#include "model/COVDoc.h"

namespace ov::tool {
namespace {

// The id of the problem a file that cannot be read gives.
constexpr const char* kReadId = "read";

// Also decides what lint accepts: a kind that gives nothing here is refused by ParseLintArguments.
// The three army kinds share one format and so one set of checks.
std::optional<CheckedContents> ContentsOf(FileKind kind) {
  switch (kind) {
    case FileKind::scenario:
      return CheckedContents::scenario;
    case FileKind::battlefield:
      return CheckedContents::battlefield;
    case FileKind::army:
    case FileKind::placementA:
    case FileKind::placementB:
      return CheckedContents::army;
    default:
      return std::nullopt;
  }
}

// A new document has one piece of process-wide state (the army names' random numbers), so
// documents are made one at a time.
std::mutex documentMaking;

// Runs on several threads at once, so the platform and the document are local to the call. The
// path must have passed ParseLintArguments, since both its kind and its contents are dereferenced
// without a test.
LintResult LintOne(const LintRequest& request, const std::string& path) {
  LintResult result{path, false, {}};
  const FileKind kind = *KindOfPath(path);
  ToolPlatform platform;
  std::unique_ptr<COVDoc> doc;
  {
    // The lock covers only the construction; reading and checking run in parallel.
    std::lock_guard lock(documentMaking);
    doc = std::make_unique<COVDoc>(platform, ov::GameFolderFor(""));
  }
  // `read` is still false here, which is how the reports and the status recognise the failure.
  // --ignore has no effect on it.
  if (!ReadDocument(*doc, kind, path, platform)) return result;
  result.read = true;
  CheckOptions options;
  options.contents = *ContentsOf(kind);
  options.scenarioPath = path;
  // A .plb file is checked as side 1, which the JSON report calls "B"; .arm and .pla files are
  // side 0.
  options.armySide = kind == FileKind::placementB ? 1 : 0;
  // Must follow the read, because the working folder name comes from the loaded document.
  if (request.gameFolder) options.art = ReadArtSheets(*request.gameFolder, doc->workingFolderName);
  for (Problem& p : CheckDocument(*doc, options))
    if (std::find(request.ignored.begin(), request.ignored.end(), p.id) == request.ignored.end())
      result.problems.push_back(std::move(p));
  return result;
}

// Zero takes the plural form, as in "0 errors".
std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// --ignore may be repeated and adds up, and repeating --strict changes nothing, but a second
// --format or --game-folder is refused.
std::optional<LintRequest> ParseLintArguments(const Arguments& args, std::string& problem) {
  LintRequest request;
  bool formatSeen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    Option option = SplitOption(args[i]);
    const std::string& arg = option.name;
    std::optional<std::string>& value = option.value;
    auto takeValue = [&] { return TakeOptionValue(args, i, option, "lint", problem); };
    if (arg == "--format") {
      if (!takeValue()) return std::nullopt;
      // A separate flag is needed because `format` starts as text and cannot show whether it was
      // set.
      if (formatSeen) {
        problem = "lint: --format given twice";
        return std::nullopt;
      }
      formatSeen = true;
      if (*value == "text") {
        request.format = LintFormat::text;
      } else if (*value == "json") {
        request.format = LintFormat::json;
      } else {
        problem = "lint: --format takes text or json, not '" + *value + "'";
        return std::nullopt;
      }
    } else if (arg == "--game-folder") {
      if (!takeValue()) return std::nullopt;
      if (request.gameFolder || value->empty()) {
        problem = request.gameFolder ? "lint: --game-folder given twice"
                                     : "lint: --game-folder needs a folder";
        return std::nullopt;
      }
      request.gameFolder = *value;
    } else if (arg == "--ignore") {
      if (!takeValue()) return std::nullopt;
      // An unknown id is refused with the list of valid ones, so a misspelt --ignore cannot
      // silently have no effect.
      if (!IsCheckId(*value)) {
        std::string ids;
        for (const CheckInfo& c : kChecks) ids += (ids.empty() ? "" : ", ") + std::string(c.id);
        problem = "lint: no check is called '" + *value + "' (" + ids + ")";
        return std::nullopt;
      }
      request.ignored.push_back(*value);
    } else if (arg == "--strict" && !value) {
      request.strict = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      problem = "unknown option '" + args[i] + "'";
      return std::nullopt;
    } else {
      request.files.push_back(args[i]);
    }
  }
  if (request.files.empty()) {
    problem = "lint takes at least one file";
    return std::nullopt;
  }
  // Every path is checked before any work starts, so one wrong file stops the whole run with a
  // usage message.
  for (const std::string& f : request.files) {
    const std::optional<FileKind> kind = KindOfPath(f);
    if (!kind || !ContentsOf(*kind)) {
      problem = f +
                ": lint checks scenarios (.zqm), battlefield files (.btt) and army files "
                "(.arm, .pla, .plb)";
      return std::nullopt;
    }
  }
  return request;
}

std::vector<LintResult> LintFiles(const LintRequest& request) {
  // Sized in advance so that each thread writes to its own element; the vector never grows and
  // needs no lock.
  std::vector<LintResult> results(request.files.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // next++ is atomic, so each index goes to exactly one thread, and a thread that finishes early
    // simply takes the next file.
    for (std::size_t i = next++; i < results.size(); i = next++)
      results[i] = LintOne(request, request.files[i]);
  };
  // hardware_concurrency may return 0, hence the lower bound of 1. With 8 hardware threads and 3
  // files this gives 3: two in the pool and the calling thread.
  const std::size_t threads =
      std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), results.size());
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // The threads use `results`, `next` and `work` by reference, so they must end before this
  // function returns.
  for (std::thread& t : pool) t.join();
  return results;
}

std::string LintText(const std::vector<LintResult>& results) {
  std::string out;
  ProblemCounts total;
  int unread = 0;
  for (const LintResult& r : results) {
    if (!r.read) {
      // An unread file has no Problem entry, so it is counted apart and added to the errors in the
      // summary. One unread file and one with 2 errors give "2 files checked: 3 errors, 0
      // warnings, 0 notes (1 file could not be read)".
      ++unread;
      out += r.file + ": error: the file cannot be read [" + kReadId + "]\n";
      continue;
    }
    for (const Problem& p : r.problems) {
      out += r.file;
      if (p.HasSquare()) out += ":" + std::to_string(p.x) + "," + std::to_string(p.y);
      out += ": " + std::string(SeverityName(p.severity)) + ": " + ToUtf8(p.message) + " [" + p.id +
             "]\n";
    }
    const ProblemCounts c = CountProblems(r.problems);
    total.errors += c.errors;
    total.warnings += c.warnings;
    total.notes += c.notes;
  }
  out += Plural(int(results.size()), "file", "files") +
         " checked: " + Plural(total.errors + unread, "error", "errors") + ", " +
         Plural(total.warnings, "warning", "warnings") + ", " +
         Plural(total.notes, "note", "notes");
  if (unread) out += " (" + Plural(unread, "file", "files") + " could not be read)";
  return out + "\n";
}

// Puts the problems of all files into one flat array. Every entry has the same keys, with null
// where a square, side or slot does not apply, so a reader need not test for missing keys.
std::string LintJson(const std::vector<LintResult>& results) {
  Json all = Json::array();
  for (const LintResult& r : results) {
    if (!r.read) {
      all.push_back({{"file", r.file},
                     {"id", kReadId},
                     {"severity", "error"},
                     {"x", nullptr},
                     {"y", nullptr},
                     {"side", nullptr},
                     {"slot", nullptr},
                     {"message", "the file cannot be read"}});
      continue;
    }
    for (const Problem& p : r.problems) {
      Json j = Json::object();
      j["file"] = r.file;
      j["id"] = p.id;
      j["severity"] = SeverityName(p.severity);
      j["x"] = p.HasSquare() ? Json(p.x) : Json(nullptr);
      j["y"] = p.HasSquare() ? Json(p.y) : Json(nullptr);
      j["side"] = p.side >= 0 ? Json(p.side == 0 ? "A" : "B") : Json(nullptr);
      // The army slot from 0, as the files store it; the messages count from 1.
      j["slot"] = p.HasUnit() ? Json(p.slot) : Json(nullptr);
      j["message"] = ToUtf8(p.message);
      all.push_back(std::move(j));
    }
  }
  return all.dump(2) + "\n";
}

// One failing file settles the status. Without `strict`, warnings and notes leave it at success.
int LintStatus(const std::vector<LintResult>& results, bool strict) {
  for (const LintResult& r : results) {
    if (!r.read) return kExitFailed;
    const ProblemCounts c = CountProblems(r.problems);
    if (c.errors > 0 || (strict && (c.warnings > 0 || c.notes > 0))) return kExitFailed;
  }
  return kExitOk;
}

int LintCommand(const Arguments& args) {
  std::string problem;
  const std::optional<LintRequest> request = ParseLintArguments(args, problem);
  if (!request) return UsageProblem(problem);
  const std::vector<LintResult> results = LintFiles(*request);
  const std::string out =
      request->format == LintFormat::json ? LintJson(results) : LintText(results);
  const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
  // The flush comes first in the test so that it always runs; buffered output may fail only at
  // this point. A failed write ends in failure whatever the checks found.
  if (std::fflush(stdout) != 0 || !written) {
    std::fprintf(stderr, "ovtool: could not write to standard output\n");
    return kExitFailed;
  }
  return LintStatus(results, request->strict);
}

}  // namespace ov::tool
