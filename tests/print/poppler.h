// Reads PDF files back through poppler's command-line tools, the independent oracle of the
// PDF tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kestrum {

// The standard output of `program` run on `arguments`; a failed run fails the test.
inline std::string RunPoppler(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return process.readAllStandardOutput().toStdString();
}

// The text of the file's pages as pdftotext -layout sets it out, one entry per page.
inline std::vector<std::string> PageTexts(const QString& pdf) {
  const std::string text = RunPoppler(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t feed = text.find('\f'); feed != std::string::npos;
       start = feed + 1, feed = text.find('\f', start)) {
    pages.push_back(text.substr(start, feed - start));
  }
  return pages;
}

// `text` as pdftotext gives it back, compared without white space: it drops the narrow spaces
// between Chinese characters.
inline std::string Comparable(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ' && c != '\n' && c != '\t') kept.push_back(c);
  }
  return kept;
}

// True when every one of `parts` occurs in `text`, each after the one before it, compared as
// Comparable() gives them.
inline bool InOrder(const std::string& text, const std::vector<std::string>& parts,
                    std::string& missing) {
  const std::string comparable = Comparable(text);
  std::size_t at = 0;
  for (const std::string& raw : parts) {
    const std::string part = Comparable(raw);
    const std::size_t found = comparable.find(part, at);
    if (found == std::string::npos) {
      missing = part;
      return false;
    }
    at = found + part.size();
  }
  return true;
}

}  // namespace kestrum
