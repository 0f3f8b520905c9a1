/*
 * Checks how the reader turns Windows bitmaps into RGBA bytes, and what it refuses. Files are
 * written by Qt into a temporary folder, read back through SizeOf, Load or ReadImage, and compared
 * with known colours or with Qt's own decoding. Further tests bound the memory a large bitmap
 * needs, feed in cut off and mislabelled files, and tie the reported texture limits to Qt's
 * allocation limit.
 */
#include "editor/ui/qt/QtBitmapReader.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <string>
#include <vector>

#include "support/PeakMemory.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

// The small bitmap made by Save has different rows and one odd pixel at the end, so flipped rows,
// mirrored columns and swapped colour channels all show up.
class QtBitmapReaderTest : public ::testing::Test {
  protected:
    QApplication& app = ::test::QtApp();
    ::test::TempFolder folder;
    QtBitmapReader reader;

    // A 4 x 2 bitmap: top row red, bottom row blue, the last pixel green.
    std::filesystem::path Save(const std::string& name, const char* format = "BMP") {
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 0));
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, 1, qRgb(0, 0, 255));
        image.setPixel(3, 1, qRgb(0, 255, 0));
        const auto path = folder / name;
        // The format is given explicitly, so the name may carry a suffix that does not match the
        // content.
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format));
        return path;
    }
};

TEST_F(QtBitmapReaderTest, LoadsRgbaTopRowFirst) {
    const auto path = Save("Pic.bmp");
    EXPECT_EQ(reader.SizeOf(path), (shared::BitmapSize{4, 2}));
    const auto image = reader.Load(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 2);
    // Four bytes a pixel with no padding between rows: 4 x 2 x 4 = 32.
    ASSERT_EQ(image->pixels.size(), 4u * 2 * 4);
    const auto pixel = [&](int x, int y) {
        // Pixel (3, 1) starts at byte (1 * 4 + 3) * 4 = 28 and ends with the buffer at 32.
        const std::size_t at = static_cast<std::size_t>((y * 4 + x) * 4);
        return std::vector<int>(image->pixels.begin() + static_cast<std::ptrdiff_t>(at),
                                image->pixels.begin() + static_cast<std::ptrdiff_t>(at + 4));
    };
    // BMP files usually hold the bottom row first and colours as blue, green, red, so these values
    // need both orders turned round. Alpha is 255 throughout.
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(0, 1), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(3, 1), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_FALSE(QtBitmapReader::ReadImage(path).isNull());
}

TEST_F(QtBitmapReaderTest, PalettedAndMonochromeBitmapsDecodeToTheirColours) {
    const struct {
        const char* name;
        QImage::Format format;
    } cases[] = {{"Indexed.bmp", QImage::Format_Indexed8}, {"Mono.bmp", QImage::Format_Mono}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Five pixels do not fill a BMP row, which is padded to a multiple of 4 bytes: an indexed
        // row takes 5 bytes and is stored as 8, a monochrome one takes 5 bits and is stored as 4
        // bytes. Wrong row steps would shift the later rows.
        QImage source(5, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                source.setPixel(x, y, (x + y) % 2 ? qRgb(250, 10, 20) : qRgb(0, 128, 255));
        const QImage written = source.convertToFormat(c.format, Qt::ThresholdDither);
        const auto path = folder / c.name;
        ASSERT_TRUE(written.save(QString::fromStdString(path.string()), "BMP"));
        // The reference is decoded by Qt from the same file, so whatever the conversion did to the
        // colours is in both sides of the comparison.
        const QImage expected = QImage(QString::fromStdString(path.string()), "BMP");
        ASSERT_FALSE(expected.isNull());
        const auto image = reader.Load(path);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->pixels.size(), 5u * 3 * 4);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const QRgb want = expected.pixel(x, y);
                const std::uint8_t* got = image->pixels.data() + (y * 5 + x) * 4;
                // Compared as int so that a failure prints numbers rather than characters.
                EXPECT_EQ((std::vector<int>{got[0], got[1], got[2], got[3]}),
                          (std::vector<int>{qRed(want), qGreen(want), qBlue(want), qAlpha(want)}))
                    << x << "," << y;
            }
    }
}

// A 4096 x 4096 bitmap decodes with at most twice its 64 MB of pixels resident at the
// peak (the file's bytes included): paletted (decoded to indices) and true colour.
TEST_F(QtBitmapReaderTest, ABigBitmapDecodesWithinTwiceItsPixels) {
    // The measurement depends on resetting the peak, so where that is impossible the test is
    // skipped before the large files are written.
    if (!::test::ResetPeakMemory()) GTEST_SKIP() << "/proc/self/clear_refs cannot be written";
    {
        // Written by Qt: 8 bits a pixel from an indexed image, 24 from a true-colour one.
        QImage colour(4096, 4096, QImage::Format_RGB32);
        // Both source images live only in this block, so their 64 MB and 16 MB are released before
        // anything is measured.
        colour.fill(qRgb(10, 200, 30));
        ASSERT_TRUE(colour.save(QString::fromStdString((folder / "Plain24.bmp").string()), "BMP"));
        QImage indexed(4096, 4096, QImage::Format_Indexed8);
        indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 128, 0)});
        indexed.fill(1);
        ASSERT_TRUE(indexed.save(QString::fromStdString((folder / "Plain8.bmp").string()), "BMP"));
    }
    constexpr std::uint64_t Pixels = std::uint64_t{4096} * 4096 * 4;
    for (const char* name : {"Plain8.bmp", "Plain24.bmp"}) {
        SCOPED_TRACE(name);
        // Reset for each file, otherwise the peak from writing the bitmaps or from the previous
        // round would be counted.
        ASSERT_TRUE(::test::ResetPeakMemory());
        const std::uint64_t before = ::test::ResidentBytes();
        const auto image = reader.Load(folder / name);
        ASSERT_TRUE(image);
        // Read while image is still alive, so the decoded pixels are part of the peak.
        const std::uint64_t peak = ::test::PeakBytes();
        EXPECT_EQ(image->pixels.size(), Pixels);
        // Allows 2 x 64 + 4 = 132 MB above the starting point. The 24-bit file is about 48 MB, so
        // holding it whole beside the 64 MB result still fits, but a second full copy of the
        // pixels on top would not.
        EXPECT_LE(peak - before, 2 * Pixels + (std::uint64_t{4} << 20))
            << (peak - before) / 1024 << " kB";
    }
}

TEST_F(QtBitmapReaderTest, RefusesWhatIsNotAWholeWindowsBitmap) {
    const std::string good = ::test::ReadText(Save("Good.bmp"));
    ::test::WriteText(folder / "Short.bmp", good.substr(0, good.size() - 3));
    ::test::WriteText(folder / "Header.bmp", good.substr(0, 54));
    Save("Png.bmp", "PNG");
    Save("Real.png", "PNG");
    // Short.bmp lacks its last 3 bytes and Header.bmp stops after the 54 bytes of headers, with no
    // pixels at all.
    for (const char* name : {"Short.bmp", "Header.bmp", "Png.bmp", "Real.png", "Missing.bmp"}) {
        SCOPED_TRACE(name);
        // SizeOf must refuse the cut off files too, although their headers still give a width and
        // height.
        EXPECT_EQ(reader.SizeOf(folder / name), std::nullopt);
        EXPECT_EQ(reader.Load(folder / name), std::nullopt);
        EXPECT_TRUE(QtBitmapReader::ReadImage(folder / name).isNull());
    }
    // An empty path is refused like a missing file.
    EXPECT_EQ(reader.Load({}), std::nullopt);
    // A Windows bitmap under another name is read.
    ::test::WriteText(folder / "Bitmap.dat", good);
    EXPECT_EQ(reader.SizeOf(folder / "Bitmap.dat"), (shared::BitmapSize{4, 2}));
}

TEST_F(QtBitmapReaderTest, LimitsAreTheDevicesSideAndQtsImageBytes) {
    QtBitmapReader reader;
    const shared::TextureLimits limits = reader.Limits();
    EXPECT_GT(limits.maxSide, 0);
    EXPECT_LE(limits.maxSide, 16384);
    // Qt states its allocation limit in megabytes, and the shift by 20 turns it into bytes: 1
    // becomes 1048576.
    EXPECT_EQ(limits.maxBytes, std::uint64_t(QImageReader::allocationLimit()) << 20);
    // What Qt refuses to decode is refused before it is ever shown.
    const int side = 1 << 14;
    // At 4 bytes a pixel this is 16384 x 16384 x 4 = 1 GB. A device may accept that side, and then
    // only the byte limit can turn the image down.
    EXPECT_FALSE(shared::FitsTextureLimits({side, side}, limits));
}

}  // namespace
}  // namespace quobix
