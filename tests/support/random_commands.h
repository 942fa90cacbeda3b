// Runs commands of every kind on a picture, with arguments and pens drawn from a seed. The same seed gives the same
// commands on the same picture, on any build.
#pragma once

#include "support/test_picture.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace pictarelle {

struct SRandomOptions {
    // How often an index, size, vector, point or mode is one that no caller should pass.
    int badPercent = 0;
    // Also pasting as a picture, which clears the undo history.
    bool irreversible = false;
    // The layer, group and mask given to a command are the current ones, so that one knows which it concerns.
    bool onCurrent = false;
};

class CRandomCommands {
public:
    // Runs at most one command, and gives its result.
    using TRun = std::function<bool(CRandomCommands&)>;

    struct SStep {
        std::string name;
        bool done = false;
        bool warnedOfMemory = false; // Apart from the warnings that the picture's prompts keep.
        // Current when the command ran.
        int layerId = -1;
        int mask = -1;
    };

    // The arguments of a CAllocationFailure.
    struct SShortage {
        int allowed;
        int failing;
    };

    // Stocks the picture's kit with tones and gradations, and gives the picture a stroke manager. A canvas of about
    // 100 x 70 has several blocks each way and is still quick.
    CRandomCommands(CTestPicture& picture, uint32_t seed, const SRandomOptions& options = {});

    // Most commands have weight 1, and all together about 150.
    void add(std::string name, TRun run, int weight = 1);
    std::vector<std::string> names() const;

    // May choose another layer, pen or engine first, none of which is a command. Memory is short only for the command.
    SStep step(const std::optional<SShortage>& shortage = {});
    // Gives how many succeeded.
    int run(int steps);
    // The names of the steps so far, refused ones in brackets, for the message of a failure.
    const std::string& trace() const { return m_trace; }

    // For commands of one's own. Both ends are inside.
    int between(int low, int high);
    bool chance(int percent) { return between(0, 99) < percent; }
    uint8_t byte();
    uint32_t color();
    // From here on the value may be a bad one.
    int layer();
    int mask();
    int groupSize(int layer);
    bool onCurrent() const { return m_options.onCurrent; }
    SPoint vector();
    SSize size();
    // On the canvas or a little outside it.
    SPoint point();
    SPointF pointF();
    float degrees();
    template <class Enum> Enum upTo(Enum last) {
        return static_cast<Enum>(isBad() ? 200 : between(0, static_cast<int>(last)));
    }

    // Another engine, pen, colour, tone and gradation.
    void choosePaint();
    const TMTC& image() { return m_images[between(0, static_cast<int>(m_images.size()) - 1)]; }

    TPaper& paper;

private:
    struct SEntry {
        std::string name;
        TRun run;
        int weight;
    };

    bool isBad() { return chance(m_options.badPercent); }
    int badIndex(int count);
    int badNumber();
    void choosePenMethod();
    void choosePenType();

    SPaintKit& m_kit;
    SRandomOptions m_options;
    std::mt19937 m_random;
    std::vector<SEntry> m_entries;
    int m_totalWeight = 0;
    std::vector<TMTC> m_images;
    std::vector<CPenShapeObj> m_imageTips;
    std::string m_trace;
};

// The tables of commands, in random_command_tables.cpp.
void addAllCommands(CRandomCommands& commands, bool irreversible);

} // namespace pictarelle
