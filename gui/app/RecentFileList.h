#pragma once
// The four most recently read scenarios, most recent first, kept in the
// application's settings from one run to the next.

#include <QString>
#include <QStringList>

namespace ov {

class RecentFileList {
 public:
  static constexpr int kSize = 4;

  // The list as the settings hold it (entries beyond four, empty ones and repeats dropped).
  static RecentFileList Load();
  void Save() const;

  // Puts `path` first as an absolute path; the same file further down moves up
  // instead of appearing twice; the fifth entry falls off.
  void Add(const QString& path);
  void Remove(int index);
  const QStringList& Entries() const { return entries_; }

  // Whether two paths name the same file as far as the list is concerned.
  static bool SamePath(const QString& a, const QString& b);
  // The menu text of entry `index` (0-3): "&1 " and the path, shortened in the middle
  // when long, with any "&" in it doubled so it shows as itself.
  static QString MenuText(int index, const QString& path);

 private:
  QStringList entries_;
};

}  // namespace ov
