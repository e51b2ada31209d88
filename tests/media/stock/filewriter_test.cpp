/*
 * Each case feeds a list of byte samples from a ListSource into a FileWriter, runs the graph to
 * completion and compares the file it leaves with the case's expected bytes. A sample's media
 * times are the byte range it is written to, so samples may arrive out of order or overlap, and a
 * gap before the first byte reads back as zeros. An empty expected file stands for a run that must
 * fail and leave the directory empty.
 */
#include "media/writersources.h"

#include "media/stock/filewriter.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Only the major type is set; the writer is given raw bytes with no format block.
MediaType byteStream()
{
    MediaType type;
    type.majorType = MajorType::Stream;
    return type;
}

struct Placement {
    const char *name;
    std::vector<TimedBuffer> samples;
    QByteArray file;  // empty: the run fails and no file is left
};

// The media times are byte offsets: at(4, "data") covers bytes 4 to 8.
TimedBuffer at(int64_t offset, const char *text)
{
    const Buffer data(text, text + std::strlen(text));
    return {data, MediaTimeRange{offset, offset + static_cast<int64_t>(data.size())}};
}

// With no media times, the UntimedFollows case expects the bytes right after the previous sample,
// so "cd" after "ab" at 2 lands at 4 to 6.
TimedBuffer untimed(const char *text) { return {Buffer(text, text + std::strlen(text)), std::nullopt}; }

class FileWriterPlacement : public testing::TestWithParam<Placement> {};

TEST_P(FileWriterPlacement, WritesEachSampleAtItsOffset)
{
    const Placement &c = GetParam();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("out.bin"));
    FilterGraph graph;
    ListSource source(byteStream(), c.samples);
    FileWriter writer;
    writer.setFileName(path);
    graph.addFilter(source);
    graph.addFilter(writer);
    ASSERT_TRUE(graph.connectPins(source.outputPin(), writer.inputPin()));
    const auto completion = runToCompletion(graph);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->result, c.file.isEmpty() ? GraphCompletion::Result::Error : GraphCompletion::Result::Complete)
        << completion->message.toStdString();
    EXPECT_EQ(testsupport::readWholeFile(path), c.file);
    // A failed run must leave nothing at all in the directory, neither the output nor any
    // temporary file.
    if (c.file.isEmpty()) {
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

// Each case's name becomes its test's name, so the names must be unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Offsets, FileWriterPlacement,
    testing::Values(Placement{"InOrder", {at(0, "abc"), at(3, "def")}, "abcdef"},
                    Placement{"AfterAGap", {at(4, "data"), at(0, "head")}, "headdata"},
                    Placement{"Overlapping", {at(0, "abcdef"), at(4, "XYZ")}, "abcdXYZ"},
                    Placement{"UntimedFollows", {at(2, "ab"), untimed("cd")}, QByteArray("\0\0abcd", 6)},
                    Placement{"NegativeOffset", {at(-1, "x")}, {}},
                    Placement{"HugeGap", {at(int64_t{1} << 40, "x")}, {}}),
    [](const testing::TestParamInfo<Placement> &info) { return std::string(info.param.name); });

}  // namespace
