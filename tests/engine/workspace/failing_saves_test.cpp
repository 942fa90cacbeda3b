// Every kind of save, as the user starts it, over an earlier file and onto a disk that lets it down.

#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/saving.h"
#include "engine/workspace/sets/list_set_model.h"
#include "engine/workspace/sets/palette_set_model.h"
#include "engine/workspace/sets/set_file_flow.h"
#include "support/failing_disk.h"
#include "support/test_workspace.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct SSave {
    const char* name;
    const char* file;
    bool (*run)(CDocument& document, const std::string& path);
};

void PrintTo(const SSave& save, std::ostream* out) {
    *out << save.name;
}

bool saveUnderName(CDocument& document, const std::string&) {
    return saveAs(document);
}

bool saveOver(CDocument& document, const std::string& path) {
    document.setFileName(path);
    return saveDocument(document);
}

template <class Model, class Flow> bool saveSet(CDocument& document, const std::string& path) {
    Model model(document.workspace(), eSetScope::Program);
    if constexpr (std::is_same_v<Flow, CWindowSetFiles>)
        return Flow(model).saveSet(path);
    else
        return Flow(model).saveFile(path);
}

constexpr SSave kSaves[] = {
    {"Picture", "a.pti", saveUnderName},
    {"PictureOverItsFile", "a.pti", saveOver},
    {"Psd", "a.psd", saveUnderName},
    {"Bmp", "a.bmp", saveUnderName},
    {"Png", "a.png", saveUnderName},
    {"Jpeg", "a.jpg", saveUnderName},
    {"Layer", "a.png", [](CDocument& document, const std::string&) { return saveLayerAs(document, 0); }},
    {"Events", "a.pe4", [](CDocument& document, const std::string&) { return saveEvents(document); }},
    {"Palette", "a.ppl", saveSet<CPaletteSetModel, CWindowSetFiles>},
    {"PaletteInTheEditor", "a.aco", saveSet<CPaletteSetModel, CEditorSetFiles>},
    {"PenMethods", "a.set", saveSet<CPenMethodSetModel, CWindowSetFiles>},
    {"PenShapes", "a.set", saveSet<CPenShapeSetModel, CWindowSetFiles>},
    {"Gradations", "a.set", saveSet<CGradSetModel, CWindowSetFiles>},
    {"Tones", "a.set", saveSet<CToneSetModel, CWindowSetFiles>},
    {"TonesInTheEditor", "a.set", saveSet<CToneSetModel, CEditorSetFiles>},
};

class FailingSave : public testing::TestWithParam<SSave>, protected CTestWorkspace {
protected:
    void SetUp() override {
        drawStroke(m_document, {{5, 5}, {30, 20}});
        ASSERT_TRUE(save());
        wholeSize = m_disk.read(GetParam().file).size();
        m_disk.write(GetParam().file, m_earlier);
        m_document.setModified(true);
    }

    bool save() {
        const std::string path = m_disk.file(GetParam().file);
        user.chosenFiles = {path};
        user.answers = {eAnswer::Yes};
        user.warnings = user.infos = {};
        return GetParam().run(m_document, path);
    }

    bool saveUpTo(size_t bytes, CFileSizeLimit::eBeyond beyond) {
        const CFileSizeLimit limit(bytes, beyond);
        return save();
    }

    bool saveIntoReadOnlyFolder() {
        const CReadOnlyFolder readOnly(m_disk.path());
        return save();
    }

    void expectEarlierFile() const { EXPECT_EQ(m_disk.read(GetParam().file), m_earlier); }

    void expectFailureShownAndNothingLost() const {
        EXPECT_FALSE(user.warnings.empty());
        EXPECT_THAT(user.infos, IsEmpty());
        EXPECT_TRUE(m_document.isModified());
        EXPECT_THAT(m_disk.names(), ElementsAre(GetParam().file));
        expectEarlierFile();
    }

    size_t wholeSize = 0;

private:
    const Bytes m_earlier{'o', 'l', 'd'};
    CTempFolder m_disk;
    CDocument& m_document = newDocument();
};

TEST_P(FailingSave, LeavesTheEarlierFileAndIsShown) {
    using enum CFileSizeLimit::eBeyond;
    for (const size_t room : {size_t{0}, wholeSize / 2, wholeSize - 1}) {
        EXPECT_FALSE(saveUpTo(room, WriteFails)) << room;
        expectFailureShownAndNothingLost();
    }
    EXPECT_FALSE(saveIntoReadOnlyFolder());
    expectFailureShownAndNothingLost();

    EXPECT_EXIT(saveUpTo(wholeSize / 2, ProcessIsKilled), testing::KilledBySignal(SIGKILL), "");
    expectEarlierFile();
    EXPECT_TRUE(save());
}

INSTANTIATE_TEST_SUITE_P(, FailingSave, testing::ValuesIn(kSaves), testing::PrintToStringParamName());

} // namespace
} // namespace pictarelle
