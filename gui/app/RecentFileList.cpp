/*
 * Keeps the short list of recent scenarios in memory and moves it to and from the settings, one
 * key per position. Duplicates are judged by SamePath() both on loading and on adding, and the
 * order of the entries is their recency. Changes reach the settings only through Save().
 */
#include "app/RecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace ov {

namespace {

const QString kGroup = QStringLiteral("Recent File List");
constexpr int kMenuTextLength = 60;

// Keys count from 1: index 0 is "File1".
QString KeyFor(int index) { return QStringLiteral("File%1").arg(index + 1); }

// Works on the text of the path, removing "." and ".." parts, so the file need not exist. Symbolic
// links are not resolved, so two routes to one file count as two entries.
QString Absolute(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// "/home/user/.../scenarios/battle.zqm": the first folder, an ellipsis, then as
// many trailing parts as fit. The file name always stays whole.
QString Shortened(const QString& path) {
  if (path.size() <= kMenuTextLength) return path;
  const QChar sep = QDir::separator();
  const QStringList parts = path.split(sep);
  if (parts.size() < 3) return path;
  QString head = parts.at(0) + sep + parts.at(1) + sep + QStringLiteral("...");
  QString tail;
  // Parts 0 and 1 are already in the head. The length test skips the last part, so a long file
  // name may exceed the limit.
  for (qsizetype i = parts.size() - 1; i >= 2; --i) {
    const QString next = sep + parts.at(i) + tail;
    if (i < parts.size() - 1 && head.size() + next.size() > kMenuTextLength) break;
    tail = next;
  }
  return head + tail;
}

}  // namespace

RecentFileList RecentFileList::Load() {
  RecentFileList list;
  QSettings settings;
  settings.beginGroup(kGroup);
  for (int i = 0; i < kSize; ++i) {
    const QString path = settings.value(KeyFor(i)).toString();
    if (path.isEmpty()) continue;
    bool seen = false;
    // The first of two equal paths is kept, which is the more recent one.
    for (const QString& e : list.entries_) seen = seen || SamePath(e, path);
    if (!seen) list.entries_.append(path);
  }
  return list;
}

void RecentFileList::Save() const {
  QSettings settings;
  settings.beginGroup(kGroup);
  // Unused slots are removed, or a shortened list would bring old entries back at the next Load().
  for (int i = 0; i < kSize; ++i) {
    if (i < entries_.size())
      settings.setValue(KeyFor(i), entries_.at(i));
    else
      settings.remove(KeyFor(i));
  }
}

void RecentFileList::Add(const QString& path) {
  if (path.isEmpty()) return;
  const QString full = Absolute(path);
  // Runs backwards so that a removal does not shift entries still to be checked.
  for (qsizetype i = entries_.size() - 1; i >= 0; --i)
    if (SamePath(entries_.at(i), full)) entries_.removeAt(i);
  entries_.prepend(full);
  while (entries_.size() > kSize) entries_.removeLast();
}

void RecentFileList::Remove(int index) {
  if (index >= 0 && index < entries_.size()) entries_.removeAt(index);
}

bool RecentFileList::SamePath(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
  const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
  const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
  return Absolute(a).compare(Absolute(b), cs) == 0;
}

QString RecentFileList::MenuText(int index, const QString& path) {
  QString shown = Shortened(QDir::toNativeSeparators(path));
  // Doubled after shortening, so the length limit counts characters as shown.
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

}  // namespace ov
