/*
 * Checks that loading the Chinese translations into the running application makes the Yes, No, OK
 * and Cancel buttons of a Qt message box show their Chinese captions.
 */
#include "app/chinese_translations.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

namespace kestrum {
namespace {

// Qt's own buttons read 是、否、确定、取消 once the translations are loaded.
TEST(ChineseTranslations, QtsOwnButtonsSpeakChinese) {
  ASSERT_TRUE(LoadChineseTranslations(*QCoreApplication::instance()));
  QMessageBox box(QMessageBox::Question, QStringLiteral("Kestrum"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
  const struct {
    QMessageBox::StandardButton button;
    const char* text;
  } cases[] = {{QMessageBox::Yes, "是"},
               {QMessageBox::No, "否"},
               {QMessageBox::Ok, "确定"},
               {QMessageBox::Cancel, "取消"}};
  for (const auto& c : cases) {
    // startsWith lets a caption carry trailing text after the Chinese word; on failure the actual
    // caption is printed.
    EXPECT_TRUE(box.button(c.button)->text().startsWith(QString::fromUtf8(c.text)))
        << box.button(c.button)->text().toStdString();
  }
}

}  // namespace
}  // namespace kestrum
