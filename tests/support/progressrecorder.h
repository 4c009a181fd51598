#pragma once

#include "core/progress.h"

#include <QStringList>

namespace tav::test {

// Records what the progress windows showed, one line per call: "begin caption|label", "label x",
// "value n", "end".
class ProgressRecorder final : public Progress
{
public:
    ProgressRecorder() { setProgress(this); }
    ~ProgressRecorder() override { setProgress(nullptr); }

    void begin(const QString& caption, const QString& label) override
    {
        lines << QStringLiteral("begin ") + caption + u'|' + label;
    }
    void setLabel(const QString& label) override { lines << QStringLiteral("label ") + label; }
    void setValue(int value) override { lines << QStringLiteral("value ") + QString::number(value); }
    void end() override { lines << QStringLiteral("end"); }

    // The lines from the first "begin" with this caption up to its "end".
    QStringList window(const QString& caption) const
    {
        QStringList out;
        bool in = false;
        for (const QString& l : lines) {
            if (l.startsWith(QStringLiteral("begin ") + caption + u'|'))
                in = true;
            if (in)
                out << l;
            if (in && l == QLatin1String("end"))
                break;
        }
        return out;
    }

    QStringList lines;
};

// Records what the progress window would show, one event a call: "begin:caption|label", "label:x",
// "value:n", "end".
class RecordingProgress final : public Progress
{
public:
    RecordingProgress() { setProgress(this); }
    ~RecordingProgress() override { setProgress(nullptr); }
    void begin(const QString& caption, const QString& label) override
    {
        events << QStringLiteral("begin:") + caption + u'|' + label;
    }
    void setLabel(const QString& label) override { events << QStringLiteral("label:") + label; }
    void setValue(int value) override { events << QStringLiteral("value:") + QString::number(value); }
    void end() override { events << QStringLiteral("end"); }
    QStringList events;
};

} // namespace tav::test
