#pragma once

#include <memory>

#include "core/models/TJunctionModel.h"
#include "worksheet/WorksheetWindow.h"

class QPushButton;

namespace kvq {

class Frame;

// The analysis window of one T-intersection project (approaches 1 to 3, movements 2,
// 3, 4, 5, 7 and 9). It keeps the four-leg layout with the controls of approach 4 and
// of the other movements disabled or hidden. Every input goes through its
// TJunctionModel, and the window shows what the model answers.
class TJunctionWindow : public WorksheetWindow {
    Q_OBJECT
  public:
    explicit TJunctionWindow(Frame* frame);
    ~TJunctionWindow() override;

    WorksheetKind kind() const override { return WorksheetKind::TJunction; }
    const TJunctionModel& model() const { return *model_; }

    // Hidden, without a handler.
    QPushButton* btn_qkentry = nullptr;

  protected:
    // Any volume cell committed checks the whole grid.
    void commitVolume(QLineEdit* edit, int cellIndex) override;
    std::string reportPage() const override;
    std::string savePrompt(const std::string& savedName) const override;

  private:
    std::unique_ptr<TJunctionModel> model_;
};

} // namespace kvq
