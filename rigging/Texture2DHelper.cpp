/*
 * Converts paste records to and from text and copies pixel blocks between textures. The overloads
 * that take a path or a source texture end in the one that takes colours, which writes the block
 * and applies the destination. A path is loaded first, then handled as a whole source texture.
 */
#include "rigging/Texture2DHelper.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "framework/res/ResManager.h"

namespace {

// Accepts a whole decimal number with an optional minus sign. Because parsing must reach the end
// of the text, "12px" is refused, as are " 12", "+12", an empty text and a value too large for
// int.
int ParseInt(const std::string& text, const char* field) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end)
        throw std::invalid_argument(std::string("TextureInfo: ") + field + " \"" + text + "\" is not a whole number");
    return v;
}

}  // namespace

std::string Texture2DHelper::TextureInfo::ToString() const {
    return path + "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(blockWidth) + "," +
           std::to_string(blockHeight);
}

bool Texture2DHelper::TextureInfo::FromString(const std::string& str) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t comma = str.find(',', start);
        // Empty pieces are kept, so "a,1,,2,3" counts as five pieces and then fails in ParseInt on
        // y, while an empty text gives one piece and returns false.
        pieces.push_back(str.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (pieces.size() != 5) return false;
    const int nx = ParseInt(pieces[1], "x");
    const int ny = ParseInt(pieces[2], "y");
    const int nw = ParseInt(pieces[3], "blockWidth");
    const int nh = ParseInt(pieces[4], "blockHeight");
    path = pieces[0];
    x = nx;
    y = ny;
    blockWidth = nw;
    blockHeight = nh;
    return true;
}

void Texture2DHelper::replaceTexture2D(eng::Texture2D& currentTexture2D, const std::string& replacePartPath, int xOffset,
                                       int yOffset) {
    auto piece = Qv::Res::ResManager::Load<eng::Texture2D>(replacePartPath);
    if (!piece) throw std::invalid_argument("Texture2DHelper: no 2D texture at \"" + replacePartPath + "\"");
    replaceTexture2D(currentTexture2D, *piece, xOffset, yOffset);
}

void Texture2DHelper::replaceTexture2D(eng::Texture2D& dstTexture2D, const eng::Texture2D& srcTexture2D, int dstXOffset,
                                       int dstYOffset) {
    // Width and height must describe the same pixels as the array, so both are taken from the
    // source whole.
    replaceTexture2D(dstTexture2D, srcTexture2D.getPixels(), dstXOffset, dstYOffset, srcTexture2D.width(), srcTexture2D.height());
}

void Texture2DHelper::replaceTexture2D(eng::Texture2D& dstTexture2D, const eng::Texture2D& srcTexture2D, int dstXOffset,
                                       int dstYOffset, int srcXOffset, int srcYOffset, int srcWidth, int srcHeight) {
    // The source offsets matter only for this read; the block that comes back starts at its own
    // first pixel, so only the destination offsets are passed on.
    replaceTexture2D(dstTexture2D, srcTexture2D.getPixels(srcXOffset, srcYOffset, srcWidth, srcHeight), dstXOffset, dstYOffset,
                     srcWidth, srcHeight);
}

void Texture2DHelper::replaceTexture2D(eng::Texture2D& dstTexture2D, std::span<const eng::Color> colors, int dstXOffset,
                                       int dstYOffset, int srcWidth, int srcHeight) {
    dstTexture2D.setPixels(dstXOffset, dstYOffset, srcWidth, srcHeight, colors);
    // Runs after every paste, so pasting ten pieces into one texture applies it ten times.
    dstTexture2D.apply();
}

void Texture2DHelper::replaceTexture2D(eng::Texture2D&, const TextureInfo&) {}
