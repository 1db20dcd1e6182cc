#pragma once
// Pastes a texture, or a block of one, into another texture at a pixel position
// (rows from the bottom), then applies the destination. A block that leaves either
// texture throws std::out_of_range before any pixel is written.
#include <span>
#include <string>

#include "engine/render/Texture2D.h"

class Texture2DHelper {
public:
    // One pasted piece: its resource path, the paste position (left column, bottom
    // row) and its size in pixels. Its text form is the five fields joined by
    // commas: "Parts/Eye,16,32,64,64".
    class TextureInfo {
    public:
        std::string path;
        int x = 0;
        int y = 0;
        int blockWidth = 0;
        int blockHeight = 0;

        virtual ~TextureInfo() = default;
        std::string ToString() const;
        // Reads a text form. All five pieces are read before any field is set: a text
        // of another number of pieces (a path holding a comma, say) leaves the record
        // as it was and gives false; a piece that is not a whole number throws
        // std::invalid_argument naming it, and the record is unchanged as well.
        virtual bool FromString(const std::string& str);
    };

    // Loads the 2D texture at the resource path and pastes all of it; a path that
    // holds no 2D texture throws std::invalid_argument naming it.
    static void replaceTexture2D(eng::Texture2D& currentTexture2D, const std::string& replacePartPath, int xOffset, int yOffset);
    static void replaceTexture2D(eng::Texture2D& dstTexture2D, const eng::Texture2D& srcTexture2D, int dstXOffset, int dstYOffset);
    // The srcWidth x srcHeight block of the source starting at (srcXOffset, srcYOffset).
    static void replaceTexture2D(eng::Texture2D& dstTexture2D, const eng::Texture2D& srcTexture2D, int dstXOffset, int dstYOffset,
                                 int srcXOffset, int srcYOffset, int srcWidth, int srcHeight);
    // The colours as one srcWidth x srcHeight block, rows from the bottom.
    static void replaceTexture2D(eng::Texture2D& dstTexture2D, std::span<const eng::Color> colors, int dstXOffset, int dstYOffset,
                                 int srcWidth, int srcHeight);
    // Does nothing.
    static void replaceTexture2D(eng::Texture2D& dstTexture2D, const TextureInfo& textureInfo);
};
