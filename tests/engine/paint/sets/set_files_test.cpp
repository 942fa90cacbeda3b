/*
 * Fills a list of tones, gradations, pen methods or pen shapes with three named items, writes it
 * to bytes and reads those bytes back into another list. The typed tests run the same checks on
 * the four kinds: a byte-exact round trip, appending, and what remains after a damaged item, a cut
 * file or a bad header. Later tests go through real files and compare stored words at fixed
 * offsets for one kind at a time. The expected numbers come from the fillSample overloads, so a
 * change to a sample changes the layouts too.
 */
#include "engine/io/chunk.h"
#include "engine/paint/gradation/grad_chunk.h"
#include "engine/paint/gradation/grad_mngr.h"
#include "engine/paint/gradation/gradation.h"
#include "engine/paint/method/pen_method_mngr.h"
#include "engine/paint/pen/pen_shape_obj.h"
#include "engine/paint/sets/set_files.h"
#include "engine/paint/tone/tone_mngr.h"
#include "support/rasters.h"
#include "support/temp_folder.h"

namespace pictarelle {
namespace {

// A set begins with a chunk head of 8 bytes, tag and length, and 24 bytes of header fields.
constexpr size_t kFirstItem = 32;

// Each sample has three items, "first", "二" and "third", of which the last is current.
template <class List> void nameAndSelect(List& list) {
    // Indices count pinned entries too, so naming starts behind them. The index ends one past the
    // third item.
    int index = list.pinnedCount();
    for (const char* name : {"first", "二", "third"}) list.getItem(index++)->setName(name);
    list.select(index - 1);
}

void fillSample(CToneMngr& list) {
    list.addTone({8, 300, 40, 35, 15, 6, true, {}});
    // The negative offset makes the sign visible in the stored layout, where -4 becomes the words
    // 0xFFFC and 0xFFFF.
    list.getItem(0)->placement() = {.offset = {3, -4}, .scale = 150, .invert = true};
    list.addPatternFromChannel(randomChannel({5, 3}), {.offset = {1, 2}, .scale = 80});
    list.addDotPattern({16, 16}, 8, 2);
    nameAndSelect(list);
}

void fillSample(CGradMngr& list) {
    list.setFixedEntry(true);
    list.addDefaults();
    // Index 0 is the fixed entry, so this removes the first default and leaves the three
    // gradations that nameAndSelect expects.
    list.deleteItem(1);
    list.getItem(1)->setRepeat({true, eGradShape::Radial, eGradMap::RoundTrip, eGradRepeatType::BothWays, 7});
    list.getItem(1)->stops().insertSlot(1, 0x4000, 0x80332211, true);
    nameAndSelect(list);
}

CPenShapeObj imageTip() {
    CPenShapeObj shape({{eProfileCurve::Hollow, 250, 125}, {0, 700, 450, 333}, 1});
    shape.setImageFromChannel(randomChannel({9, 6}), false);
    shape.setImageSize(120);
    return shape;
}

void fillSample(CPenShapeMngr& list) {
    list.addCopy(imageTip());
    list.addFromParams(*getDefaultShapeParams(1));
    list.addCopy(imageTip());
    nameAndSelect(list);
}

void fillSample(CPenMethodMngr& list) {
    const SPenMethodRec record{
        {ePenKind::DodgeBurn, 1, true, true, {1, 2, 3, 4, 5, 6}}, false, true, {false, true, 600, 150, 40, 8, 2}};
    list.addFromRecord(record, std::nullopt, {});
    list.getItem(0)->setIcon(randomRaster({6, 4}));
    list.getItem(0)->setPenShape(imageTip());
    // This method gets neither icon nor shape and the next one a shape alone, so the optional
    // chunks occur in different combinations.
    list.addFromRecord(*getDefaultPenMethod(2), std::nullopt, {});
    list.addFromRecord(*getDefaultPenMethod(4), getMethodShapeParams(4), {});
    list.setAltIndex(1);
    list.setShortcuts({2, 1, 0, 1, 2});
    nameAndSelect(list);
}

template <class List> Bytes sampleFile() {
    List list;
    fillSample(list);
    return *writeSet(list);
}

// The position of the n-th chunk with the tag, counting from 0.
size_t findChunk(const Bytes& file, uint32_t tag, int n = 0) {
    // Lengths leave out the 8 bytes of the head, so skipping head.length lands on the next head.
    // Chunks that belong to an item follow it at the same level, so the walk meets them as well.
    for (CByteReader in(file); in.ok();) {
        const size_t position = in.position();
        const auto head = in.get<SChunkHead>();
        // The count drops only on a matching tag, because && skips the decrement otherwise.
        if (head.tag == tag && n-- == 0) return position;
        in.skip(head.length);
    }
    ADD_FAILURE() << "no such chunk";
    return 0;
}

template <class... Fields> void patch(Bytes& file, size_t position, const Fields&... values) {
    // The type of a value decides how many bytes change: uint16_t{5000} overwrites two, a plain 0
    // four. The file does not grow, so the patched bytes must lie inside it.
    std::ranges::copy(toBytes(values...), &file[position]);
}

// Little-endian words of 16 bits.
void expectWords(const Bytes& file, size_t position, const std::vector<uint16_t>& expected) {
    std::vector<uint16_t> words(expected.size());
    CByteReader in(ByteSpan(file).subspan(position));
    for (uint16_t& word : words) in.read(word);
    EXPECT_EQ(words, expected) << "at " << position;
}

std::string textAt(const Bytes& file, size_t position, size_t size) {
    // Built from a range and not from a C string, so zero bytes are kept.
    return {&file[position], &file[position + size]};
}

template <class List> class SetFiles : public testing::Test {
protected:
    std::string names() const {
        std::string text;
        for (int i = m_list.pinnedCount(); i < m_list.count(); ++i) text += m_list.getItem(i)->name() + " ";
        return text;
    }
    SSetReadResult read(eSetLoad mode = eSetLoad::Replace) { return readSet(m_file, m_list, mode); }
    size_t item(int index) const {
        // The first item's tag stands at offset 32, so one lookup serves the four kinds without
        // naming their tags.
        return findChunk(m_file, *fromBytes<uint32_t>(ByteSpan(m_file).subspan(32)), index);
    }

    // Where each kind keeps the length of an item's name, and the header its version and count.
    static constexpr bool kIsGrad = std::is_same_v<List, CGradMngr>;
    static constexpr bool kIsTone = std::is_same_v<List, CToneMngr>;
    static constexpr size_t kNameLengthAt = kIsGrad ? 34 : kIsTone ? 12 : 10;
    static constexpr size_t kVersionAt = kIsTone ? 10 : 8;
    static constexpr size_t kCountAt = kIsGrad ? 10 : 12;

    Bytes m_file = sampleFile<List>();
    List m_list;
};

using SetKinds = testing::Types<CToneMngr, CGradMngr, CPenMethodMngr, CPenShapeMngr>;
TYPED_TEST_SUITE(SetFiles, SetKinds);

TYPED_TEST(SetFiles, WhatIsReadIsWrittenAgainByteForByte) {
    // These defaults must be gone after the read, or the names and the rewritten bytes would
    // differ.
    this->m_list.addDefaults();
    const SSetReadResult result = this->read();
    EXPECT_EQ(result.status, eStatus::Ok);
    EXPECT_EQ(result.loaded, 3);
    EXPECT_EQ(result.lost, 0);
    EXPECT_EQ(this->names(), "first 二 third ");
    EXPECT_EQ(this->m_list.getCur()->name(), "third");
    EXPECT_EQ(*writeSet(this->m_list), this->m_file);

    TypeParam live;
    live.addDefaults();
    // The items are handed over: live writes the same bytes, and the source is left empty.
    live.replaceWith(this->m_list);
    EXPECT_EQ(*writeSet(live), this->m_file);
    EXPECT_EQ(this->m_list.count(), 0);
}

TYPED_TEST(SetFiles, AppendingKeepsTheItemsAndTheSelection) {
    this->read();
    this->m_list.select(1);
    EXPECT_EQ(this->read(eSetLoad::Append).loaded, 3);
    EXPECT_EQ(this->names(), "first 二 third first 二 third ");
    EXPECT_EQ(this->m_list.curIndex(), 1);
}

TYPED_TEST(SetFiles, ADamagedItemCostsOnlyItself) {
    // A name of 5000 bytes reaches far beyond the item, which must be dropped without losing the
    // start of the next one. The third item stays current although its place among the items moves
    // from 2 to 1.
    patch(this->m_file, this->item(0) + this->kNameLengthAt, uint16_t{5000});
    const SSetReadResult result = this->read();
    EXPECT_EQ(result.status, eStatus::Ok);
    EXPECT_EQ(result.loaded, 2);
    EXPECT_EQ(result.lost, 1);
    EXPECT_EQ(this->names(), "二 third ");
    EXPECT_EQ(this->m_list.getCur()->name(), "third");
}

TYPED_TEST(SetFiles, AFileThatBreaksOffGivesTheItemsBeforeTheBreak) {
    const size_t second = this->item(1);
    // The cut leaves the third item its 8-byte head and 4 bytes more. Gradations and tones report
    // the failed seek while pen methods and shapes report Ok, but the item counts as lost either
    // way.
    this->m_file.resize(this->item(2) + 12);
    const SSetReadResult result = this->read();
    EXPECT_EQ(result.status, this->kIsGrad || this->kIsTone ? eStatus::SeekFailed : eStatus::Ok);
    EXPECT_EQ(result.lost, 1);
    EXPECT_EQ(this->names(), "first 二 ");

    // These sizes end inside the first item, from one byte short of complete down to the bare
    // header. The list still holds two items before the loop, so the empty names show that Replace
    // has cleared it. A count of zero in the header also gives NoItems but leaves the list alone.
    for (size_t size = second - 1; size >= kFirstItem; --size) {
        this->m_file.resize(size);
        ASSERT_EQ(this->read().status, eStatus::NoItems) << size;
        ASSERT_EQ(this->names(), "");
    }
}

TYPED_TEST(SetFiles, ABadHeaderLeavesTheListAlone) {
    this->read();
    const struct {
        size_t position;
        uint16_t word;
        eStatus status;
    } cases[] = {{0, 0x5858, eStatus::WrongTag},
                 {4, 28, eStatus::WrongLength},
                 {this->kVersionAt, 2, eStatus::UnsupportedVersion},
                 {this->kCountAt, 0, eStatus::NoItems}};
    for (const auto& c : cases) {
        Bytes file = this->m_file;
        patch(file, c.position, c.word);
        EXPECT_EQ(readSet(file, this->m_list, eSetLoad::Replace).status, c.status);
    }
    // One byte less than the 32 of the header.
    this->m_file.resize(31);
    EXPECT_EQ(this->read().status, eStatus::ShortRead);
    EXPECT_EQ(this->names(), "first 二 third ");
}

TEST(SetFilesOnDisk, ReportMissingFilesAndNeverWriteAnEmptySet) {
    const CTempFolder folder;
    const std::string path = folder.file("a.pgs");
    CGradMngr list{SGradRepeat{}};
    EXPECT_EQ(readGradSetFile(path, list, eSetLoad::Replace).status, eStatus::FileMissing);
    EXPECT_EQ(writeGradSetFile(path, list), eStatus::NoItems);
    EXPECT_TRUE(folder.names().empty());

    fillSample(list);
    EXPECT_EQ(writeGradSetFile(folder.file("no/a.pgs"), list), eStatus::FileNotCreated);
    ASSERT_EQ(writeGradSetFile(path, list), eStatus::Ok);
    // A default-constructed gradation cannot be stored. The error has to come before the old file
    // is touched, since that file must still hold the earlier bytes.
    list.addItem(std::make_unique<CGradObj>());
    EXPECT_EQ(writeGradSetFile(path, list), eStatus::InvalidData);
    EXPECT_EQ(folder.read("a.pgs"), sampleFile<CGradMngr>());
    EXPECT_EQ(readGradSetFile(path, list, eSetLoad::Replace).loaded, 3);
}

TEST(ToneSet, KeepsItsStoredLayout) {
    const Bytes file = sampleFile<CToneMngr>();
    EXPECT_EQ(textAt(file, 0, 4), "PTST");
    expectWords(file, 4, {24, 0, 0, 1, 3, 2, 0});
    EXPECT_EQ(textAt(file, 32, 4), "PPAT");
    expectWords(file, 32 + 4, {80, 0, 8, 1, 5, 1, 3, 0, 150, 0, 3, 0, 0xFFFC, 0xFFFF, 64, 0, 64, 0});
    // The attributes between the type 8 and the blur 6 are 32-bit floats, low word first:
    // 0x43960000 is 300, and 40, 35 and 15 follow.
    expectWords(file, 32 + 48, {8, 0, 0, 0x4396, 0, 0x4220, 0, 0x420C, 0, 0x4170, 6, 0});
    EXPECT_EQ(textAt(file, 32 + 80, 12), std::string("first\0\0\0PTNL", 12));
    expectWords(file, 32 + 88 + 8, {2, 2});

    expectWords(file, findChunk(file, chunkTag("PPAT"), 1) + 8, {8, 0, 3, 1, 0x100, 0, 80, 0, 1, 0, 2, 0, 5, 0, 3, 0});
    expectWords(file, findChunk(file, chunkTag("PTNL"), 1) + 8, {2, 4});
}

TEST(ToneSet, UnknownKindsAndEmptyTilesAreLost) {
    Bytes file = sampleFile<CToneMngr>();
    // The first item gets an unknown kind and the second an empty tile. The third is the only one
    // left and becomes current although the stored index is -1.
    patch(file, kFirstItem + 10, uint16_t{7});
    patch(file, findChunk(file, chunkTag("PTNL"), 1) + 24, 0);
    patch(file, 14, int16_t{-1});
    CToneMngr list;
    EXPECT_EQ(readSet(file, list, eSetLoad::Replace).lost, 2);
    EXPECT_EQ(list.workCopy()->name(), "third");
}

TEST(GradSet, KeepsItsStoredLayout) {
    const Bytes file = sampleFile<CGradMngr>();
    EXPECT_EQ(textAt(file, 0, 4), "GRST");
    // The current index is stored as 2, without the fixed entry that precedes the gradations in
    // the list.
    expectWords(file, 4, {24, 0, 1, 3, 0, 0, 2, 0});
    EXPECT_EQ(textAt(file, 32, 4), "PGRD");
    // The length is 28 bytes of fixed fields, 8 for the padded name and 3 stops of 24 bytes.
    expectWords(file, 32 + 4, {28 + 8 + 72, 0, 1, 1, 2, 1, 1, 7, 0, 0, 0, 0, 0, 3, 24, 5});
    // The second stop. Its colour is stored with a top byte of 0xFF, and the 0x80 it was given
    // turns up in the word 0x8001.
    expectWords(file, 32 + 44 + 24, {0x0101, 0x8001, 0, 0, 0x2211, 0xFF33, 0xC000, 0, 0x4000, 0, 0xC000, 0});
}

TEST(GradSet, LoadingKeepsAnEvaluatorAttachedAndRestoresTheFixedEntry) {
    CGradMngr list({.count = 5});
    list.addDefaults();
    list.select(0);
    const Bytes fixedIsCurrent = *writeSet(list);
    // Attached once and not rebuilt, so the two values checked below prove that loading updates
    // the stops it reads.
    const CGradation gradation(list.workStops(), {0, 0}, {intToFix(10), 0});

    readSet(sampleFile<CGradMngr>(), list, eSetLoad::Replace);
    EXPECT_EQ(gradation.valueAt(10, 0), 0xFF0000FF);
    readSet(fixedIsCurrent, list, eSetLoad::Replace);
    EXPECT_TRUE(list.isCurFixed());
    EXPECT_EQ(list.workCopy()->repeat().count, 5);
    EXPECT_EQ(gradation.valueAt(10, 0), 0xFFFFFFFF);
}

TEST(GradSet, AGradationThatCouldNotBeEvaluatedIsRefused) {
    CByteWriter out;
    ASSERT_EQ(writeGradient(out, CGradObj(0, 1, "").stops(), {}), eStatus::Ok);
    const auto readWith = [&](size_t position, auto value) {
        Bytes chunk = out.data();
        patch(chunk, position, value);
        CByteReader in(chunk);
        return readGradient(in);
    };
    // With an empty name the stops start at 36, and the second one 24 bytes later at 60.
    constexpr size_t kStops = 36;
    EXPECT_EQ(readWith(10, uint16_t{2}).status(), eStatus::UnsupportedVersion);
    EXPECT_EQ(readWith(34, uint16_t{49}).status(), eStatus::ChunkBeyondEnd);
    EXPECT_EQ(readWith(4, 28 + 24).status(), eStatus::InvalidData);
    EXPECT_EQ(readWith(kStops + 24 + 1, uint8_t{0}).status(), eStatus::InvalidData);
    EXPECT_EQ(readWith(kStops + 12, 0).status(), eStatus::InvalidData);
    EXPECT_EQ(readWith(kStops + 24 + 12, -1).status(), eStatus::InvalidData);
    // A count or shape out of range is mended, not refused: 0 becomes 1, and 0x100 becomes 3,
    // where cutting it to a byte would give 0.
    EXPECT_EQ((*readWith(18, uint16_t{0}))->repeat().count, 1);
    EXPECT_EQ((*readWith(12, uint16_t{0x100}))->repeat().shape, eGradShape{3});
}

TEST(PenShapeSet, KeepsItsStoredLayout) {
    const Bytes file = sampleFile<CPenShapeMngr>();
    EXPECT_EQ(textAt(file, 0, 4), "PSST");
    expectWords(file, 4, {24, 0, 1, 0, 3, 2, 0});
    EXPECT_EQ(textAt(file, 32, 4), "PSHP");
    expectWords(file, 32 + 4, {128, 0, 1, 5, 1, 0});
    expectWords(file, 32 + 24, {4, 0, 250, 125});
    // 12000 is the image size of 120 in hundredths. The last member of the size, 333, is stored
    // ahead of 700 and 450.
    expectWords(file, 32 + 48, {12000, 333, 700, 450});
    expectWords(file, 32 + 72, {1, 0});
    expectWords(file, 32 + 96, {120, 0, 66, 500});
    EXPECT_EQ(textAt(file, 32 + 128, 12), std::string("first\0\0\0PTNL", 12));
    expectWords(file, 32 + 136 + 8, {2, 4});
}

TEST(PenMethodSet, KeepsItsStoredLayout) {
    const Bytes file = sampleFile<CPenMethodMngr>();
    EXPECT_EQ(textAt(file, 0, 4), "PMST");
    // The alternate index 1 is followed by the shortcuts as bytes: 2, 1, 0, 1, 2 read as the words
    // 0x0102, 0x0100 and 2.
    expectWords(file, 4, {24, 0, 1, 0, 3, 2, 3, 0, 1, 0x0102, 0x0100, 2, 0, 0});
    EXPECT_EQ(textAt(file, 32, 4), "PMTD");
    expectWords(file, 32 + 4, {80, 0, 0, 5, 0, 0, 0x213, 2, 0, 0, 0x0106, 1, 1, 2, 3, 4, 5, 6});
    expectWords(file, 32 + 48, {600, 150, 40, 8, 2, 0});
    EXPECT_EQ(textAt(file, 32 + 80, 12), std::string("first\0\0\0PTNL", 12));
    expectWords(file, 32 + 88 + 8, {2, 3});
    // The second method has neither icon nor shape.
    EXPECT_EQ(findChunk(file, chunkTag("PMTD"), 2) - findChunk(file, chunkTag("PMTD"), 1), 84U);
}

TEST(PenMethodSet, ABadShapeOrKindCostsTheMethodButABadIconDoesNot) {
    Bytes file = sampleFile<CPenMethodMngr>();
    // The tags stay intact, so the later searches still work. The damage hits the first method's
    // icon, the second one's kind and the third one's shape, which is the second PSHP chunk
    // because the second method has none.
    patch(file, findChunk(file, chunkTag("PTNL")) + 8, uint8_t{9});
    patch(file, findChunk(file, chunkTag("PMTD"), 1) + 24, uint8_t{7});
    patch(file, findChunk(file, chunkTag("PSHP"), 1) + 8, uint16_t{2});
    CPenMethodMngr list;
    EXPECT_EQ(readSet(file, list, eSetLoad::Append).lost, 2);
    ASSERT_EQ(list.count(), 1);
    EXPECT_FALSE(list.getItem(0)->hasIcon());
    EXPECT_TRUE(samePixels(*list.getItem(0)->shape()->image(), randomChannel({9, 6})));
    EXPECT_FALSE(list.hasAlt());
    EXPECT_FALSE(list.getShortcuts());
}

} // namespace
} // namespace pictarelle
