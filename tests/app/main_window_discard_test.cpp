// Clearing, showing the guide and closing ask before they discard exercises that were generated,
// typed or solved since the last save; the question's safe answer, no, keeps them.
#include <QCloseEvent>
#include <QTemporaryDir>

#include "tests/app/window_fixture.h"
#include "tests/workbench/folder_dialog.h"
#include "workbench/save_folder.h"
#include "workbench/settings_store.h"

namespace kestrum {
namespace {

class DiscardTest : public WindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    StartWindow();
    auto settings = std::make_unique<MemorySettingsStore>();
    settings->Write(kSaveFolderKey, folder.path().toStdString());
    form->SetSettings(std::move(settings));
    form->SetSaveDialog(std::make_unique<FolderDialog>(folder.path().toStdString()));
  }

  // Sends the window a close request as the window manager does; true when it closes.
  bool RequestClose() {
    QCloseEvent close;
    QApplication::sendEvent(form.get(), &close);
    return close.isAccepted();
  }

  QTemporaryDir folder;
};

const char* const kClearQuestion = "练习区里的题目还没有保存，清空后就找不回来了。确定要清空吗？";
const char* const kGuideQuestion =
    "练习区里的题目还没有保存，显示说明会替换掉它们。确定要显示说明吗？";
const char* const kCloseQuestion = "练习区里的题目还没有保存。确定要退出吗？";

TEST_F(DiscardTest, UnsavedExercisesAreKeptWhenTheAnswerIsNo) {
  const struct {
    const char* button;  // nothing: closing the window
    const char* question;
  } cases[] = {{"BitBtn3", kClearQuestion}, {"BitBtn5", kGuideQuestion}, {nullptr, kCloseQuestion}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    Click("BitBtn1");
    const QStringList sheet = Lines("Memo1");
    boxes.Questions.clear();
    boxes.AnswerYes = false;
    if (c.button != nullptr) {
      Click(c.button);
    } else {
      EXPECT_FALSE(RequestClose());
    }
    EXPECT_EQ(boxes.Questions, QStringList{QString::fromUtf8(c.question)});
    EXPECT_EQ(Lines("Memo1"), sheet);

    boxes.AnswerYes = true;
    if (c.button != nullptr) {
      Click(c.button);
      EXPECT_NE(Lines("Memo1"), sheet);
    } else {
      EXPECT_TRUE(RequestClose());
    }
    EXPECT_EQ(boxes.Questions.size(), 2u);
  }
}

TEST_F(DiscardTest, SolvedAndTypedExercisesCountAsWork) {
  // Typed into the empty area after a clear.
  Click("BitBtn3");
  QPlainTextEdit& memo = Find<QPlainTextEdit>("Memo1");
  memo.setFocus();
  QTest::keyClicks(&memo, QStringLiteral("3*4="));
  boxes.AnswerYes = false;
  Click("BitBtn3");
  EXPECT_EQ(boxes.Questions.size(), 1u);
  EXPECT_EQ(Lines("Memo1"), QStringList{QStringLiteral("3*4=")});
}

TEST_F(DiscardTest, NothingIsAskedWhenNothingWouldBeLost) {
  // The guide, an empty area, a saved sheet, and lines without an equals sign.
  Click("BitBtn3");
  Click("BitBtn5");
  Click("BitBtn1");
  Click("BitBtn2");
  Click("BitBtn3");
  QPlainTextEdit& memo = Find<QPlainTextEdit>("Memo1");
  memo.setFocus();
  QTest::keyClicks(&memo, QStringLiteral("a note"));
  Click("BitBtn5");
  EXPECT_TRUE(RequestClose());
  EXPECT_TRUE(boxes.Questions.isEmpty());
}

}  // namespace
}  // namespace kestrum
