#pragma once

#include "core/progress.h"

#include <memory>

class QLabel;
class QProgressBar;
class QWidget;

namespace tav {

// The small progress window: a caption, a centred bold label and a bar from 0 to 100.
class WindowProgress final : public Progress
{
public:
    WindowProgress();
    ~WindowProgress() override;

    void begin(const QString& caption, const QString& label) override;
    void setLabel(const QString& label) override;
    void setValue(int value) override;
    void end() override;

    QWidget* window() const { return m_window.get(); }

private:
    void repaintNow();

    std::unique_ptr<QWidget> m_window;
    QLabel* m_label;
    QProgressBar* m_bar;
};

} // namespace tav
