#pragma once

#include <memory>

#include "core/models/FourLegModel.h"
#include "worksheet/WorksheetWindow.h"

namespace kvq {

class Frame;

// The analysis window of one four-leg project. It holds no rule of its own: every
// input goes through its FourLegModel, and the window shows what the model answers.
class FourLegWindow : public WorksheetWindow {
    Q_OBJECT
  public:
    explicit FourLegWindow(Frame* frame);
    ~FourLegWindow() override;

    WorksheetKind kind() const override { return WorksheetKind::FourLeg; }
    const FourLegModel& model() const { return *model_; }

  protected:
    void commitVolume(QLineEdit* edit, int cellIndex) override;
    std::string reportPage() const override;
    std::string savePrompt(const std::string& savedName) const override;

  private:
    std::unique_ptr<FourLegModel> model_;
};

} // namespace kvq
