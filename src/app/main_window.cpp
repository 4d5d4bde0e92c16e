/*
 * Builds the main window from tables of labels, spin boxes and buttons and then wires each control
 * to its handler. Each table row names the TForm1 member it fills, its object name, caption, place
 * and starting state. The constructor runs CreateControls, ConnectHandlers and ConnectKeyboard in
 * that order, because the connections need the controls to exist. Handlers run through RunHandler.
 * A second set of connections, made last, sends each setting change to SettingsChange; Qt calls
 * slots in connection order, so this runs after the handlers that keep the settings consistent.
 * The show handler runs on the first show the program itself causes, after the tab order is set.
 */
#include "app/main_window.h"

#include <QAbstractButton>
#include <QPalette>
#include <QRadioButton>
#include <QRect>
#include <QShowEvent>

#include "app/file_save_dialog.h"
#include "app/qsettings_store.h"
#include "app/spin_setting.h"
#include "app/text_input_box.h"
#include "app/window_font.h"
#include "workbench/exercise_forms.h"
#include "workbench/sheet_code.h"

namespace {

// The window's inside: its outer 1028 x 624 less a frame of 8 pixels on each side and
// a title bar of 31.
constexpr int kClientWidth = 1012;
// 624 less the 31 of the title bar and the 8 of the bottom frame gives 585; 1028 less 8 twice
// gives 1012.
constexpr int kClientHeight = 585;

// Field points at the TForm1 member that receives the label, so one loop fills every member. Place
// is x, y, width and height in client pixels.
struct LabelRow {
  QLabel* TForm1::*Field;
  const char* Name;
  const char* Caption;
  QRect Place;
  bool Visible;
};

// Rows with Visible false start hidden, such as Label8, which goes with the hidden SpinEdit8.
const LabelRow kLabels[] = {
    {&TForm1::Label1, "Label1", "最小值", {64, 56, 48, 16}, true},
    {&TForm1::Label2, "Label2", "最大值", {168, 56, 48, 16}, true},
    {&TForm1::Label3, "Label3", "第一项", {8, 80, 48, 16}, true},
    {&TForm1::Label4, "Label4", "第二项", {8, 128, 48, 16}, true},
    {&TForm1::Label7, "Label7", "小数位数", {272, 56, 64, 16}, true},
    {&TForm1::Label8, "Label8", "答案保留小数位", {192, 352, 112, 16}, false},
    {&TForm1::Label5, "Label5", "项数", {120, 400, 32, 16}, true},
    {&TForm1::Label6, "Label6", "题目数", {264, 400, 48, 16}, true},
    {&TForm1::PresetLabel, "PresetLabel", "预设", {8, 20, 48, 16}, true},
    {&TForm1::VersionsLabel, "VersionsLabel", "份数", {168, 405, 32, 16}, true},
};

// Setting holds the numbers ApplySpinSetting gives the box.
struct SpinRow {
  QSpinBox* TForm1::*Field;
  const char* Name;
  QRect Place;
  kestrum::SpinSetting Setting;
  bool Visible;
};

// Row order is both the creation order of the boxes and the order of their SettingsChange
// connections.
const SpinRow kSpins[] = {
    {&TForm1::SpinEdit1, "SpinEdit1", {64, 80, 73, 26}, {0, 999999, 1, 0}, true},
    {&TForm1::SpinEdit2, "SpinEdit2", {168, 80, 73, 26}, {1, 999999, 1, 10}, true},
    {&TForm1::SpinEdit5, "SpinEdit5", {272, 80, 49, 26}, {0, kestrum::kPlacesUpper, 1, 2}, true},
    {&TForm1::SpinEdit3, "SpinEdit3", {64, 128, 73, 26}, {0, 999999, 1, 0}, true},
    {&TForm1::SpinEdit4, "SpinEdit4", {168, 128, 73, 26}, {1, 999999, 1, 2}, true},
    {&TForm1::SpinEdit6, "SpinEdit6", {272, 128, 49, 26}, {0, kestrum::kPlacesUpper, 1, 1}, true},
    {&TForm1::SpinEdit8, "SpinEdit8", {320, 352, 49, 26}, {0, 5, 1, 2}, false},
    {&TForm1::SpinEdit7, "SpinEdit7", {64, 400, 49, 26}, {kestrum::kFewestTerms, kestrum::kMostTerms, 1, 2}, true},
    {&TForm1::SpinEdit9, "SpinEdit9", {320, 400, 49, 26}, {0, 100, 5, 25}, true},
    {&TForm1::VersionsSpin, "VersionsSpin", {207, 400, 49, 26}, {1, kestrum::kMostVersions, 1, 1}, true},
};

struct ButtonRow {
  QPushButton* TForm1::*Field;
  const char* Name;
  const char* Caption;
  QRect Place;
};

// This table has no Visible column, so every button starts shown.
const ButtonRow kButtons[] = {
    {&TForm1::BitBtn1, "BitBtn1", "出  题", {168, 536, 89, 33}},
    {&TForm1::CheckButton, "CheckButton", "批  改", {308, 536, 89, 33}},
    {&TForm1::BitBtn4, "BitBtn4", "解  题", {448, 536, 89, 33}},
    {&TForm1::BitBtn2, "BitBtn2", "保  存", {584, 536, 89, 33}},
    {&TForm1::BitBtn3, "BitBtn3", "清  空", {720, 536, 89, 33}},
    {&TForm1::BitBtn5, "BitBtn5", "说  明", {856, 536, 89, 33}},
    {&TForm1::DefaultsButton, "DefaultsButton", "恢复默认", {272, 496, 97, 28}},
    {&TForm1::PrintButton, "PrintButton", "打  印", {24, 536, 89, 33}},
    {&TForm1::MoreSettingsButton, "MoreSettingsButton", "更多设置", {272, 14, 97, 30}},
};

// The item index becomes the button id in its group. The type items follow ExerciseType's order,
// which is why kDecimal cast to int selects "小数题".
const char* const kOperationItems[] = {"加", "减", "乘", "除", "混合"};
const char* const kTypeItems[] = {"整数题", "小数题", "分数题"};

// The captions in the tables are UTF-8 bytes and need fromUtf8 to show their Chinese text.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

void Colour(QWidget& widget, QPalette::ColorRole role, Qt::GlobalColor colour) {
  // setColor without a group changes every group, so the disabled colour is saved first and put
  // back afterwards.
  QPalette palette = widget.palette();
  const QColor disabled = palette.color(QPalette::Disabled, role);
  palette.setColor(role, colour);
  // A disabled control keeps the grey that shows it cannot be used.
  palette.setColor(QPalette::Disabled, role, disabled);
  widget.setPalette(palette);
}

// Places the items of a radio group in columns inside its frame, top to bottom and then left
// to right, each column as wide and each item as high as the frame allows. Buttons get the
// group's name and their item index, for example "RadioGroup1Item3".
template <std::size_t kCount>
void FillRadioGroup(QGroupBox& box, QButtonGroup& group, const char* const (&items)[kCount],
                    int columns, int checked) {
  const QRect inside = box.contentsRect();
  // Ceiling division: 5 items in 1 column give 5 per column, and 3 items in 3 columns give 1.
  const int perColumn = (static_cast<int>(kCount) + columns - 1) / columns;
  const int columnWidth = inside.width() / columns;
  const int itemHeight = inside.height() / perColumn;
  // The height left over by the division is split above and below the items. For example, a height
  // of 143 over 5 items gives rows of 28 and leaves 3, so the items start 1 pixel lower.
  const int top = inside.top() + inside.height() % perColumn / 2;
  for (std::size_t i = 0; i < kCount; ++i) {
    const int index = static_cast<int>(i);
    auto* button = new QRadioButton(Text(items[i]), &box);
    button->setObjectName(box.objectName() + QStringLiteral("Item") + QString::number(index));
    // The column is index / perColumn and the row is index % perColumn: with 3 columns of 1, item
    // 2 sits in column 2, row 0.
    button->setGeometry(inside.left() + index / perColumn * columnWidth,
                        top + index % perColumn * itemHeight, columnWidth, itemHeight);
    button->setChecked(index == checked);
    // Handlers read the id back through idToggled.
    group.addButton(button, index);
  }
}

}  // namespace

// CustomizeWindowHint drops the default buttons, so the window gets a title, a system menu,
// minimise and close, but no maximise button.
TForm1::TForm1(QString guidePath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      guidePath_(std::move(guidePath)),
      inputBox_(std::make_unique<TextInputBox>(this)),
      saveDialog1_(std::make_unique<FileSaveDialog>(this)),
      settings_(std::make_unique<QSettingsStore>()),
      printDialogs_(std::make_unique<QtPrintDialogs>(this)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Kestrum V1.0"));
  // A fixed size keeps every absolute geometry in the tables valid.
  setFixedSize(kClientWidth, kClientHeight);
  setFont(WindowFont());
  QPalette face = palette();
  // The window background takes the palette's button colour, and autoFill makes Qt paint it.
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);
  CreateControls();
  ConnectHandlers();
  ConnectKeyboard();
}

void TForm1::CreateControls() {
  for (const LabelRow& row : kLabels) {
    auto* label = new QLabel(Text(row.Caption), this);
    label->setObjectName(QString::fromLatin1(row.Name));
    label->setGeometry(row.Place);
    Colour(*label, QPalette::WindowText, Qt::blue);
    label->setVisible(row.Visible);
    // Stores the widget in the member named by the row.
    this->*row.Field = label;
  }
  for (const SpinRow& row : kSpins) {
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QString::fromLatin1(row.Name));
    spin->setGeometry(row.Place);
    // A typed value counts when the user leaves the field or presses Enter, so the range rules
    // do not act on the first digits of a number being typed.
    spin->setKeyboardTracking(false);
    // An out-of-range typed value snaps to the nearest bound.
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    ApplySpinSetting(*spin, row.Setting);
    spin->setVisible(row.Visible);
    this->*row.Field = spin;
  }

  RadioGroup1 = new QGroupBox(Text("运算方法"), this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  RadioGroup1->setGeometry(64, 168, 97, 161);
  // Five operations in one column, with the first one checked.
  FillRadioGroup(*RadioGroup1, operations_, kOperationItems, 1, 0);
  RadioGroup2 = new QGroupBox(Text("题型"), this);
  RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
  RadioGroup2->setGeometry(16, 440, 353, 49);
  // Three types in one row, with the decimal type checked.
  FillRadioGroup(*RadioGroup2, types_, kTypeItems, 3,
                 static_cast<int>(kestrum::ExerciseType::kDecimal));

  CheckBox1 = new QCheckBox(Text("必须整除"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(64, 352, 97, 20);
  CheckBox1->setChecked(true);
  Colour(*CheckBox1, QPalette::WindowText, Qt::blue);
  // The divisibility box starts hidden but checked.
  CheckBox1->hide();
  CreateFormControls();

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(400, 8, 609, 513);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A sheet never needs a tab character, so Tab moves on to the next control.
  Memo1->setTabChangesFocus(true);
  Memo2 = new QPlainTextEdit(this);
  Memo2->setObjectName(QStringLiteral("Memo2"));
  Memo2->setGeometry(248, 160, 145, 65);
  Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo2->hide();

  PresetBox = new QComboBox(this);
  PresetBox->setObjectName(QStringLiteral("PresetBox"));
  PresetBox->setGeometry(64, 16, 177, 26);
  FillPresetBox();

  for (const ButtonRow& row : kButtons) {
    auto* button = new QPushButton(Text(row.Caption), this);
    button->setObjectName(QString::fromLatin1(row.Name));
    button->setGeometry(row.Place);
    Colour(*button, QPalette::ButtonText, Qt::red);
    this->*row.Field = button;
  }
}

void TForm1::ConnectHandlers() {
  // Wraps a handler into a slot that goes through RunHandler.
  const auto run = [this](void (TForm1::*handler)()) {
    return [this, handler] { RunHandler(handler); };
  };
  const auto whenChecked = [this](void (TForm1::*handler)()) {
    // idToggled fires for the button losing its check as well as the one gaining it; only the
    // checked one runs the handler.
    return [this, handler](int, bool checked) {
      if (checked) RunHandler(handler);
    };
  };
  connect(BitBtn1, &QPushButton::clicked, this, run(&TForm1::BitBtn1Click));
  connect(BitBtn2, &QPushButton::clicked, this, run(&TForm1::BitBtn2Click));
  connect(BitBtn3, &QPushButton::clicked, this, run(&TForm1::BitBtn3Click));
  connect(BitBtn4, &QPushButton::clicked, this, run(&TForm1::BitBtn4Click));
  connect(BitBtn5, &QPushButton::clicked, this, run(&TForm1::BitBtn5Click));
  connect(PrintButton, &QPushButton::clicked, this, run(&TForm1::PrintButtonClick));
  connect(CheckButton, &QPushButton::clicked, this, run(&TForm1::CheckButtonClick));
  connect(Memo1, &QPlainTextEdit::textChanged, this, &TForm1::UpdateSheetButtons);
  // Called once so the sheet buttons match the empty exercise area before its text first changes.
  UpdateSheetButtons();
  connect(MoreSettingsButton, &QPushButton::clicked, this, run(&TForm1::MoreSettingsButtonClick));
  connect(&operations_, &QButtonGroup::idToggled, this, whenChecked(&TForm1::RadioGroup1Click));
  connect(&types_, &QButtonGroup::idToggled, this, whenChecked(&TForm1::RadioGroup2Click));
  connect(SpinEdit1, &QSpinBox::valueChanged, this, run(&TForm1::SpinEdit1Change));
  // Both bounds of the first term share one handler, as do both bounds of the second term.
  connect(SpinEdit2, &QSpinBox::valueChanged, this, run(&TForm1::SpinEdit1Change));
  connect(SpinEdit3, &QSpinBox::valueChanged, this, run(&TForm1::SpinEdit3Change));
  connect(SpinEdit4, &QSpinBox::valueChanged, this, run(&TForm1::SpinEdit3Change));
  connect(CheckBox1, &QCheckBox::toggled, this, run(&TForm1::CheckBox1Click));
  ConnectFormControls();
  connect(DefaultsButton, &QPushButton::clicked, this, run(&TForm1::DefaultsButtonClick));
  // activated fires only on a user's choice, not when the code sets the index.
  connect(PresetBox, &QComboBox::activated, this, run(&TForm1::PresetBoxChange));
  // Every change of a setting is remembered, after the handlers above have kept it in order.
  connect(&operations_, &QButtonGroup::idToggled, this, run(&TForm1::SettingsChange));
  connect(&types_, &QButtonGroup::idToggled, this, run(&TForm1::SettingsChange));
  connect(CheckBox1, &QCheckBox::toggled, this, run(&TForm1::SettingsChange));
  for (const SpinRow& row : kSpins) {
    // Every spin box of the table is connected, hidden ones included.
    connect(this->*row.Field, &QSpinBox::valueChanged, this, run(&TForm1::SettingsChange));
  }
}

void TForm1::showEvent(QShowEvent* event) {
  // The show handler runs once, when the program shows the window, not when it is restored.
  if (!event->spontaneous() && !shown_) {
    shown_ = true;
    // The tab order is set before FormShow runs.
    ApplyTabOrder();
    RunHandler(&TForm1::FormShow);
  }
  QWidget::showEvent(event);
}
