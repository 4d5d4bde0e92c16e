/*
 * Converts between a plain text area and a list of its lines, in both directions.
 */
#include "app/memo_lines.h"

#include <QString>
#include <QStringList>
#include <QTextCursor>

std::vector<std::string> MemoLines(const QPlainTextEdit& memo) {
  const QString text = memo.toPlainText();
  QStringList parts = text.split(QLatin1Char('\n'));
  // Splitting "a\nb\n" gives "a", "b" and an empty part, which is dropped, leaving two lines;
  // empty text gives one empty part, so the result is no lines.
  if (text.isEmpty() || text.endsWith(QLatin1Char('\n'))) parts.removeLast();
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(parts.size()));
  for (const QString& part : parts) lines.push_back(part.toStdString());
  return lines;
}

void ShowMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
  QStringList parts;
  parts.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) parts.append(QString::fromStdString(line));
  memo.setPlainText(parts.join(QLatin1Char('\n')));
  // What the program writes is not the user's typing.
  memo.document()->setModified(false);
  // The view then shows the last line.
  memo.moveCursor(QTextCursor::End);
  memo.ensureCursorVisible();
}
