// Answers the first modal dialog of one kind that opens while an event loop runs, the dialog's
// own nested loop included.
#pragma once

#include <functional>
#include <utility>

#include <QApplication>
#include <QObject>
#include <QTimer>

namespace kestrum {

template <class Dialog>
class ModalAnswer : public QObject {
 public:
  explicit ModalAnswer(std::function<void(Dialog&)> answer) : answer_(std::move(answer)) {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswer::Poll);
    timer_.start(0);
  }
  bool Answered() const { return answered_; }

 private:
  void Poll() {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    timer_.stop();
    answered_ = true;
    answer_(*dialog);
  }

  std::function<void(Dialog&)> answer_;
  QTimer timer_;
  bool answered_ = false;
};

}  // namespace kestrum
