/*
 * Builds a form for title, columns and pages from the current options and reads the edited options
 * back through Options(). The pages list stores each PageSelection as its item data, so selection
 * goes through findData rather than item positions. For a solved sheet the list is forced to
 * sheet-only and disabled, and Options() then returns the selection the dialog was opened with.
 */
#include "app/print_options_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct PagesItem {
  const char* Caption;
  kestrum::PageSelection Pages;
};

// Item order is display order only; lookups use the data, not the index.
const PagesItem kPagesItems[] = {
    {"题目和答案", kestrum::PageSelection::kSheetAndKey},
    {"只印题目", kestrum::PageSelection::kSheetOnly},
    {"只印答案", kestrum::PageSelection::kKeyOnly},
};

}  // namespace

PrintOptionsDialog::PrintOptionsDialog(const kestrum::PrintOptions& current,
                                       const std::string& defaultTitle, bool solved,
                                       QWidget* parent)
    : QDialog(parent), openedPages_(current.Pages) {
  setObjectName(QStringLiteral("PrintOptionsDialog"));
  setWindowTitle(QString::fromUtf8("打印"));

  TitleEdit = new QLineEdit(QString::fromStdString(current.Title), this);
  TitleEdit->setObjectName(QStringLiteral("TitleEdit"));
  TitleEdit->setPlaceholderText(QString::fromStdString(defaultTitle));
  TitleEdit->setMinimumWidth(260);

  ColumnsSpin = new QSpinBox(this);
  ColumnsSpin->setObjectName(QStringLiteral("ColumnsSpin"));
  ColumnsSpin->setRange(0, kestrum::kMostColumns);
  // 0 is the automatic choice, shown as text rather than a number.
  ColumnsSpin->setSpecialValueText(QString::fromUtf8("自动"));
  ColumnsSpin->setValue(current.Columns);

  PagesCombo = new QComboBox(this);
  PagesCombo->setObjectName(QStringLiteral("PagesCombo"));
  for (const PagesItem& item : kPagesItems) {
    PagesCombo->addItem(QString::fromUtf8(item.Caption), static_cast<int>(item.Pages));
  }
  PagesCombo->setCurrentIndex(PagesCombo->findData(static_cast<int>(current.Pages)));
  if (solved) {
    PagesCombo->setCurrentIndex(
        PagesCombo->findData(static_cast<int>(kestrum::PageSelection::kSheetOnly)));
    PagesCombo->setEnabled(false);
  }

  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8("标题："), TitleEdit);
  form->addRow(QString::fromUtf8("每行题数："), ColumnsSpin);
  form->addRow(QString::fromUtf8("打印内容："), PagesCombo);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("预览"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

kestrum::PrintOptions PrintOptionsDialog::Options() const {
  kestrum::PrintOptions options;
  // Trimmed, so a title of only spaces becomes empty and the placeholder's default title applies.
  options.Title = TitleEdit->text().trimmed().toStdString();
  options.Columns = ColumnsSpin->value();
  // A disabled list shows sheet-only but hands back openedPages_, e.g. a dialog opened with
  // key-only returns key-only for the next unsolved sheet.
  options.Pages = PagesCombo->isEnabled()
                      ? static_cast<kestrum::PageSelection>(PagesCombo->currentData().toInt())
                      : openedPages_;
  return options;
}
