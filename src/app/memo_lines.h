// A text area as a list of lines (UTF-8), the way the workbench's sheet holds it.
#pragma once

#include <string>
#include <vector>

#include <QPlainTextEdit>

// The area's lines; a text that ends with a line break has no empty last line.
std::vector<std::string> MemoLines(const QPlainTextEdit& memo);

// Replaces the area's text by `lines` and scrolls to the last one; the area then counts as not
// edited by the user.
void ShowMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines);
