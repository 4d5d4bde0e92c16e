/*
 * Checks TextInputBox::Ask against the QInputDialog it opens, answered through ModalAnswer inside
 * the dialog's own event loop. The first test reads caption, prompt and default from the dialog,
 * enters "4" and expects that text back; the second cancels after entering "5" and expects no
 * value.
 */
#include "app/text_input_box.h"

#include <gtest/gtest.h>

#include <QInputDialog>

#include "tests/app/modal_answer.h"

namespace kestrum {
namespace {

TEST(TextInputBox, ShowsCaptionPromptAndDefaultAndGivesTheEnteredText) {
  QWidget parent;
  TextInputBox box(&parent);
  QString caption;
  QString prompt;
  QString shown;
  // Created before Ask so its timer is already polling when the modal dialog starts its loop.
  ModalAnswer<QInputDialog> answer([&](QInputDialog& dialog) {
    caption = dialog.windowTitle();
    prompt = dialog.labelText();
    shown = dialog.textValue();
    dialog.setTextValue(QStringLiteral("4"));
    dialog.accept();
  });
  // Ask returns an optional std::string: the entered text on OK.
  EXPECT_EQ(box.Ask("请输入", "答案保留小数位", "2"), std::optional<std::string>("4"));
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(caption, QString::fromUtf8("请输入"));
  EXPECT_EQ(prompt, QString::fromUtf8("答案保留小数位"));
  EXPECT_EQ(shown, QStringLiteral("2"));
}

TEST(TextInputBox, ACancelledBoxGivesNothing) {
  QWidget parent;
  TextInputBox box(&parent);
  ModalAnswer<QInputDialog> answer([](QInputDialog& dialog) {
    dialog.setTextValue(QStringLiteral("5"));
    dialog.reject();
  });
  // A rejected dialog gives std::nullopt, whatever was typed into it.
  EXPECT_EQ(box.Ask("请输入", "答案保留小数位", "2"), std::nullopt);
  EXPECT_TRUE(answer.Answered());
}

}  // namespace
}  // namespace kestrum
