#include "workbench/solver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

// Answers the question with a fixed text (nothing: cancelled) and records what it was asked.
class ScriptedInputBox : public InputBox {
 public:
  explicit ScriptedInputBox(std::optional<std::string> reply) : reply_(std::move(reply)) {}
  std::optional<std::string> Ask(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) override {
    Questions.push_back({caption, prompt, defaultText});
    return reply_;
  }
  std::vector<std::vector<std::string>> Questions;

 private:
  std::optional<std::string> reply_;
};

std::string AnswerOne(const std::string& line, int places) {
  SolveReport report;
  return AnswerLines({line}, places, report).front();
}

struct LineCase {
  int places;
  const char* line;
  const char* answered;
};

// Answers worked out by hand.
constexpr LineCase kLineCases[] = {
    {2, "17÷5＝", "17÷5 = 3……余数2  (3.40)"},
    {2, "37×5＝", "37×5 = 185.00"},
    {2, "12+5=", "12+5= 17.00"},
    {2, "3*4=11", "3*4= 12.00"},
    {2, "1+1=2=3", "1+1= 2.00"},
    {2, "15÷5＝", "15÷5 = 3.00"},
    {2, "0÷5＝", "0÷5 = 0.00"},
    {2, "x+1=", "x+1= 1.00"},
    {2, "＝", " = 0.00"},
    {2, "7－9＝", "7－9 = -2.00"},
    {2, "12.5÷2＝", "12.5÷2 = 6.25"},
    {2, "17÷5＋1＝", "17÷5＋1 = 4.40"},  // not a whole number over a whole number
    {2, "-7÷2＝", "-7÷2 = -3.50"},       // a negative dividend gets no remainder
    {2, " 17 ÷ 5 ＝ 9", " 17 ÷ 5  = 3……余数2  (3.40)"},
    {2, "(1+2/3)*(2+1/2)=", "(1+2/3)*(2+1/2)= 4.17"},
    // Beyond a double's 53 bits: the answer is formatted from the full Extended.
    {2, "99999999×99999999＝", "99999999×99999999 = 9999999800000001.00"},
    // Folded to infinity while compiling, and shown as the infinity it is.
    {2, "5÷0＝", "5÷0 = inf"},
    {2, "-1/0=", "-1/0= -inf"},
    // Ties round half away from zero on the value the exercise means.
    {2, "1÷8＝", "1÷8 = 0……余数1  (0.13)"},
    {2, "5.05÷0.4＝", "5.05÷0.4 = 12.63"},
    {2, "-1÷8＝", "-1÷8 = -0.13"},
    {0, "10÷4＝", "10÷4 = 2……余数2  (3)"},
    {0, "5÷2＝", "5÷2 = 2……余数1  (3)"},
    {0, "7÷2＝", "7÷2 = 3……余数1  (4)"},
    {0, "-5÷2＝", "-5÷2 = -3"},
    {0, "-7÷2＝", "-7÷2 = -4"},
    {1, "0.1*3+0.05+0*x=", "0.1*3+0.05+0*x= 0.4"},  // rounded on 15 digits of the compiled value
    {2, "１２＋５＝", "１２＋５ = 17.00"},           // full-width digits
    {2, "1.", "1."},
    {2, "***", "***"},
    {2, "", ""},
    {2, "没有等号的一行", "没有等号的一行"},
    {3, "37×5＝", "37×5 = 185"},
    {3, "15÷5＝", "15÷5 = 3"},
    {3, "0.5÷4＝", "0.5÷4 = 0.125"},
    {3, "17÷5＝", "17÷5 = 3……余数2  (3.400)"},
    {3, "2÷3＝", "2÷3 = 0……余数2  (0.667)"},
    {3, "1.", "1."},
    {3, "***", "***"},
    {4, "1÷1＝", "1÷1 = 1.0000"},
    {0, "2÷3=", "2÷3= 0……余数2  (1)"},
    {0, "37×5＝", "37×5 = 185"},
    // A blank gets the missing number in its brackets, whatever the places; a number already
    // there is worked out again.
    {2, "（  ）＋8＝15", "（7）＋8＝15"},
    {2, "36÷（  ）＝4", "36÷（9）＝4"},
    {2, "（）－2.5＝1.25", "（3.75）－2.5＝1.25"},
    {2, "□×4＝18", "（4.5）×4＝18"},
    {2, "（6）＋8＝15", "（7）＋8＝15"},
    {0, "12－（ 3 ）＝5", "12－（7）＝5"},
    // No number fits: the bracket is left blank and the line marked.
    {2, "（  ）＋8＝5", "（  ）＋8＝5 计算出错"},
    {2, "0×（  ）＝5", "0×（  ）＝5 计算出错"},
    // Brackets around a sum, or no result shown, make an ordinary exercise.
    {2, "（3＋4）×2＝", "（3＋4）×2 = 14.00"},
    {2, "（7）＋8＝", "（7）＋8 = 15.00"},
};

TEST(Solver, AnswersEachLineAfterItsFirstEqualsSign) {
  for (const LineCase& c : kLineCases) {
    EXPECT_EQ(AnswerOne(c.line, c.places), c.answered)
        << c.line << " with " << c.places << " places";
  }
}

TEST(Solver, SolvingTwiceRecomputesTheAnswers) {
  const std::vector<std::string> sheet = {"1.", "17÷5＝", "37×5＝", "8÷2=", "***"};
  SolveReport report;
  const std::vector<std::string> once = AnswerLines(sheet, 2, report);
  EXPECT_EQ(AnswerLines(once, 2, report), once);
  EXPECT_EQ(
      AnswerLines(once, 3, report),
      (std::vector<std::string>{"1.", "17÷5 = 3……余数2  (3.400)", "37×5 = 185", "8÷2= 4", "***"}));
  EXPECT_EQ(report.FailedLines, 0);
}

TEST(Solver, ALineThatCannotBeComputedIsMarkedAndTheOthersAreSolved) {
  const std::vector<std::string> sheet = {"1.", "17÷5＝", "5÷x＝", "2+3=", "1+＝", "***"};
  SolveReport report;
  EXPECT_EQ(AnswerLines(sheet, 2, report),
            (std::vector<std::string>{"1.", "17÷5 = 3……余数2  (3.40)", "5÷x = 计算出错",
                                      "2+3= 5.00", "1+ = 计算出错", "***"}));
  EXPECT_EQ(report.FailedLines, 2);
  EXPECT_EQ(report.FirstFailedLine, 3);
  EXPECT_EQ(report.FirstFailure, "除数为零");
}

TEST(Solver, ReadsThePlacesFromTheInputBox) {
  const struct {
    std::optional<std::string> boxText;
    int spinValue;
    int places;
  } cases[] = {
      {"4", 2, 4},          {" 5 ", 2, 5},        {"+1", 2, 1},  {"0", 5, 0},
      {"abc", 2, 3},        {"", 2, 3},           {"2.5", 2, 3}, {"4x", 2, 3},
      {"+-4", 2, 3},        {"2147483648", 2, 3},  // past a signed 32-bit number
      {"-1", 2, -1},                               // read as it is; the solve run refuses it
      {std::nullopt, 2, 2},                        // cancelled: the spin's value
      {std::nullopt, 5, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseAnswerPlaces(c.boxText, c.spinValue), c.places)
        << c.boxText.value_or("(cancel)");
  }
}

TEST(Solver, AnEmptyAreaAsksNothing) {
  std::vector<std::string> lines;
  ScriptedInputBox box("2");
  RecordingSink sink;
  EXPECT_FALSE(SolveExerciseArea(lines, 2, box, sink));
  EXPECT_TRUE(box.Questions.empty());
  EXPECT_TRUE(sink.Messages.empty());
  EXPECT_TRUE(lines.empty());
}

TEST(Solver, AsksForThePlacesWithTheSpinValueAsDefault) {
  std::vector<std::string> lines = {"1.", "37×5＝", "***"};
  ScriptedInputBox box("abc");
  RecordingSink sink;
  EXPECT_TRUE(SolveExerciseArea(lines, 4, box, sink));
  EXPECT_EQ(box.Questions,
            (std::vector<std::vector<std::string>>{{"请输入", "答案保留小数位", "4"}}));
  EXPECT_EQ(lines, (std::vector<std::string>{"1.", "37×5 = 185", "***"}));
  EXPECT_TRUE(sink.Messages.empty());
}

TEST(Solver, ACancelledBoxSolvesWithTheSpinValue) {
  std::vector<std::string> lines = {"1÷1＝"};
  ScriptedInputBox box(std::nullopt);
  RecordingSink sink;
  EXPECT_TRUE(SolveExerciseArea(lines, 4, box, sink));
  EXPECT_EQ(lines, std::vector<std::string>{"1÷1 = 1.0000"});
}

TEST(Solver, RefusesPlacesTheFormattingCannotUseBeforeChangingAnything) {
  for (const char* reply : {"-1", "19", "2147483647"}) {
    std::vector<std::string> lines = {"1.", "37×5＝", "***"};
    ScriptedInputBox box(reply);
    RecordingSink sink;
    EXPECT_FALSE(SolveExerciseArea(lines, 2, box, sink)) << reply;
    EXPECT_EQ(lines, (std::vector<std::string>{"1.", "37×5＝", "***"})) << reply;
    EXPECT_EQ(sink.Messages, std::vector<std::string>{"答案保留小数位应为0到18之间的整数"})
        << reply;
  }
}

TEST(Solver, TheMostPlacesAreAccepted) {
  std::vector<std::string> lines = {"1÷4＝"};
  ScriptedInputBox box("18");
  RecordingSink sink;
  EXPECT_TRUE(SolveExerciseArea(lines, 2, box, sink));
  EXPECT_EQ(lines, std::vector<std::string>{"1÷4 = 0……余数1  (0.250000000000000000)"});
}

TEST(Solver, LinesThatCannotBeComputedAreSummedUpInOneMessage) {
  std::vector<std::string> lines = {"1.", "5÷x＝", "1+＝", "(2=", "2×3＝", "***"};
  ScriptedInputBox box("2");
  RecordingSink sink;
  EXPECT_TRUE(SolveExerciseArea(lines, 2, box, sink));
  EXPECT_EQ(lines, (std::vector<std::string>{"1.", "5÷x = 计算出错", "1+ = 计算出错",
                                             "(2= 计算出错", "2×3 = 6.00", "***"}));
  EXPECT_EQ(sink.Messages, std::vector<std::string>{"有3行无法计算，第一处是第2行：除数为零"});

  std::vector<std::string> oneBad = {"1.", "2×3＝", "(2="};
  RecordingSink oneSink;
  EXPECT_TRUE(SolveExerciseArea(oneBad, 2, box, oneSink));
  ASSERT_EQ(oneSink.Messages.size(), 1u);
  EXPECT_TRUE(oneSink.Messages.front().starts_with("第3行无法计算：")) << oneSink.Messages.front();
}

}  // namespace
}  // namespace kestrum
