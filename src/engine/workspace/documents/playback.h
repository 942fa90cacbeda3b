// A recording on its way into a document, step by step. The main window's timer drives the active document's.
#pragma once

#include <cstdint>
#include <string>

namespace pictarelle {

class CDocument;

enum class ePlayStep {
    Stepped,
    Waiting, // Paused, not yet due, or inside a question of an earlier step.
    Ended,
};

// What every kind of recording shares: pace, caption, and the stop that the user asks for.
class CPlayback {
public:
    virtual ~CPlayback() = default;
    CPlayback(const CPlayback&) = delete;
    CPlayback& operator=(const CPlayback&) = delete;

    const std::string& playFileName() const { return m_path; }
    bool hasEnded() const { return m_ended; }
    // In percent.
    virtual float playProgress() const = 0;

    ePlayStep playStep();
    // Steps until one has to wait, or the time is up. Gives the last step's result.
    ePlayStep playFor(int milliseconds);
    // Whether steps keep to the pace of the "eventWait" setting. If not, the next one is due at once.
    bool isPaced() const;

    virtual bool canPause() const { return false; }
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused);
    // The next step deals with it.
    void requestStop() { m_stopRequested = true; }

    // For a render run: writes the recording as `basePath` with the extension of its format.
    virtual bool saveRecording(const std::string& basePath) = 0;

protected:
    CPlayback(CDocument& document, std::string path, int stepInterval);

    // Plays one step, and calls end() after the last.
    virtual void advance() = 0;
    // Comes after a step that did not end the playback, for as long as a stop is requested. False to be asked again.
    virtual bool handleStop() = 0;

    CDocument& document() const { return m_document; }
    // As " (1234ms)", for a caption.
    std::string elapsedText() const;
    // The drawing colour follows that of the recording.
    void showColor(uint32_t color);
    // Hands the picture back to the user, and finishes an automatic run. `complete` is false for a log that broke off.
    void end(std::string note, bool complete);

private:
    bool stepTooEarly(int64_t now);
    void showProgress(int64_t now);

    CDocument& m_document;
    std::string m_path;
    int m_stepInterval;
    int64_t m_startTime;
    int64_t m_lastStepTime;
    int64_t m_lastCaptionTime;
    uint32_t m_shownColor;
    bool m_paused = false;
    bool m_stopRequested = false;
    bool m_stepBusy = false;
    bool m_ended = false;
};

} // namespace pictarelle
