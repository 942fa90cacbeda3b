// A user who does anything at all, the same for the same seed. monkey.cpp runs the steps and watches the pictures;
// gestures.cpp decides what the steps are.
#pragma once

#include "engine/core/memory.h"
#include "engine/workspace/changes.h"
#include "support/temp_folder.h"
#include "ui/app/monkey/devices.h"
#include "ui/app/monkey/still_clock.h"

#include <QEventLoop>

#include <deque>
#include <random>

class QFileDialog;
class QLineEdit;

namespace pictarelle {

class CTrail;
class TMainForm;

// It works from the event loop, and so goes on inside every dialog and menu that it opens.
class CMonkey : private QObject {
public:
    CMonkey(TMainForm& main, unsigned seed, CTrail& trail);
    ~CMonkey() override;

    // Gives that many inputs, or stops at the first failure, and leaves no dialog open. Each picture that is recording
    // must replay to itself: now and then, when it is closed, and at the end.
    void run(int inputs);

private:
    struct SStep {
        QString what;
        std::function<void()> act;
        bool isInput;
    };

    void timerEvent(QTimerEvent* event) override;
    void takeStep();
    void decide();
    void finish();
    void tidyPictures();
    void planClosing(CDocument& document);
    void checkPictures();
    void checkReplay(CDocument& document);
    // The popup or dialog that is waiting for the user, if any.
    QWidget* frontForm() const;
    // Of a file in the folder, by way of the working directory: the folder's random name would change menus' widths.
    static std::string pathOf(const std::string& name) { return "/proc/self/cwd/" + name; }

    // These add steps to the plan.
    void plan(const QString& what, std::function<void()> act);
    void planWait(int milliseconds);
    void useForm(QWidget& form);
    void leaveForm(QWidget& form, bool accepting);
    void answerFileDialog(QFileDialog& dialog);
    void useProgram();
    void tryTool();
    void undoAndRedo();
    void useCanvas();
    void useToolWindow();
    void useWindow(QWidget& window);
    void usePointer(QWidget& widget, const QRect& area);
    void planMove(QPointF point);
    void planButton(Qt::MouseButton button, bool down);
    void interrupt();
    void hitKey();
    void hitShortcut();
    void planKey(Qt::Key key, bool down, const QString& text = {}, bool repeated = false);
    void withHeldKeys(const std::function<void()>& planRest);
    void typeInto(QLineEdit& field);
    void chooseFromMenus(QWidget& window);
    void disturb();

    // The standard distributions differ between libraries.
    int below(qsizetype limit) { return static_cast<int>(m_random() % static_cast<size_t>(limit)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int chance) { return below(100) < chance; }
    template <class List> auto oneOf(const List& list) { return list[below(std::ssize(list))]; }
    QPointF pointIn(const QRect& area);

    TMainForm& m_main;
    CTrail& m_trail;
    std::mt19937 m_random;
    CTempFolder m_folder;
    QString m_formerDirectory;
    CStillClock m_clock;
    CDevices m_devices;
    QWidget m_otherProgram;
    CAllocationGate m_gate;
    CSubscription m_closings;
    QEventLoop m_loop;
    std::deque<SStep> m_plan;
    QWidget* m_lastTool = nullptr;
    int m_passes = 0;
    int m_inputs = 0, m_wantedInputs = 0, m_nextCheck = 0;
};

} // namespace pictarelle
