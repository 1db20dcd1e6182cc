/*
 * Loads glTF text or binaries through tinygltf with limits on the files they may pull in, and
 * finds accessor data in the loaded model. Read and ReadText both end in load, which picks out the
 * JSON, vets the paths it names, and then gives tinygltf the whole input with guarded file
 * callbacks and an image decoder. Paths are tested twice: as text before the load, and again when
 * a file is about to be read. Locate works later, on a finished model, and returns its complaint
 * as text instead of throwing.
 */
#include "engine/render/GltfFile.h"

#include <stb_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/DataJson.h"
#include "engine/Paths.h"
#include "engine/render/ImageHeader.h"

namespace eng {
namespace {

std::vector<unsigned char> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t u32(const unsigned char* p) {
    uint32_t v;
    // Copied rather than cast, since the pointer need not be aligned for a 32-bit read.
    std::memcpy(&v, p, 4);
    return v;  // glTF binaries are little-endian, as is every machine we build for
}

// Decodes once, left to right: "a%20b" becomes "a b", and "%252e" becomes "%2e" and no further. A
// percent sign without two hex digits after it stays as it is.
std::string percentDecoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        auto hex = [](char c) {
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
        };
        if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Every outside file the JSON names, taken from the model's folder, must lie
// below `bound` (the asset root for a model under it, else the model's folder);
// with no folder (text from memory) none may be named.
void checkUris(const Json& j, const std::string& file, const std::filesystem::path* folder,
               const std::filesystem::path& bound) {
    if (!j.is_object()) return;  // tinygltf says what is wrong with it
    for (const char* list : {"buffers", "images"}) {
        auto it = j.find(list);
        if (it == j.end() || !it->is_array()) continue;
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            if (!entry.is_object() || !entry.contains("uri") || !entry["uri"].is_string()) continue;
            const std::string uri = entry["uri"].get<std::string>();
            // A data uri carries its content in the JSON and names no file.
            if (uri.starts_with("data:")) continue;
            const std::string key = std::string(list) + "[" + std::to_string(i) + "].uri";
            std::string why;
            // The tests run on the decoded text, so "%2e%2e/" is judged as "../".
            const std::string path = percentDecoded(uri);
            if (!folder) {
                why = "a model read from memory may name no file";
            } else if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
                       path.find('\0') != std::string::npos) {
                why = "must be a relative path";
            } else {
                // Worked out on the text alone, so the file need not exist. From folder /a/m/x,
                // "../t/p.png" becomes /a/m/t/p.png. Against bound /a that is "m/t/p.png" and
                // passes; against bound /a/m/x it is "../t/p.png" and is refused.
                const auto target = (std::filesystem::absolute(*folder) / path).lexically_normal();
                const auto rel = target.lexically_relative(std::filesystem::absolute(bound).lexically_normal());
                // An empty result means no relative path exists between the two, and "." is the
                // bound itself, which is a folder and not a file.
                if (rel.empty() || *rel.begin() == ".." || rel == ".") why = "must lie inside " + bound.string();
            }
            if (!why.empty())
                throw DataError(file + ": key \"" + key + "\" = " + DataJson::Excerpt(entry["uri"]) + ": " + why);
        }
    }
}

// Reaches the file callbacks as a raw pointer, so it must outlive the loader that holds them.
struct FsGuard {
    std::filesystem::path folder;  // where outside files may be; empty: nowhere
};

bool insideFolder(const std::string& path, const FsGuard& g) {
    if (g.folder.empty()) return false;
    return Paths::resolvesInside(g.folder, path);
}

// The filesystem tinygltf sees: no expansion of names, and nothing outside the
// model's folder, whatever the uri decoded to.
tinygltf::FsCallbacks guardedFs(FsGuard& g) {
    // The callbacks are plain function pointers, so the lambdas capture nothing and get the guard
    // through the user pointer.
    tinygltf::FsCallbacks fs{};
    // Found anywhere, so that the read below can say why it is refused.
    fs.FileExists = [](const std::string& path, void*) { return std::filesystem::is_regular_file(path); };
    fs.ExpandFilePath = [](const std::string& path, void*) { return path; };
    fs.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
        // Tested before the file is opened, so a refused path is never read. The reason goes into
        // tinygltf's error text, which load puts in its exception.
        if (!insideFolder(path, *static_cast<FsGuard*>(user))) {
            if (err) *err += path + " lies outside " + static_cast<FsGuard*>(user)->folder.string() + "\n";
            return false;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            if (err) *err += "cannot read " + path + "\n";
            return false;
        }
        out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    };
    fs.WriteWholeFile = [](std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
        if (err) *err += "models are not written here\n";
        return false;
    };
    fs.user_data = &g;
    return fs;
}

// Images come out as 8-bit RGBA, their size checked from the header first.
bool loadImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
               const unsigned char* bytes, int size, void*) {
    const std::string what = "image " + std::to_string(index);
    // An exception from the header check ends here and becomes a false return with a message, the
    // way this callback reports failure.
    try {
        ImageHeader::Check({bytes, static_cast<size_t>(size)}, what);
    } catch (const std::exception& e) {
        if (err) *err += std::string(e.what()) + "\n";
        return false;
    }
    int w = 0, h = 0, comp = 0;
    // The last argument asks for four channels whatever the file has. comp receives the file's own
    // count, which is why the model is given 4 and not comp.
    stbi_uc* data = stbi_load_from_memory(bytes, size, &w, &h, &comp, 4);
    if (!data) {
        if (err) *err += what + ": not a readable image (" + stbi_failure_reason() + ")\n";
        return false;
    }
    image->width = w;
    image->height = h;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // Widened before multiplying, so the byte count is not computed in int. The pixels are copied,
    // and stb's buffer can then be freed.
    image->image.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

tinygltf::Model load(const std::vector<unsigned char>& bytes, bool binary, const std::string& file,
                     const std::filesystem::path* folder) {
    // A model under the asset root may name files anywhere under it (its textures
    // sit in a folder beside its own); any other model only files below its folder.
    std::filesystem::path bound;
    // Without a folder the bound stays empty, and so does the guard's folder below, which makes
    // each outside read fail.
    if (folder) bound = Paths::resolvesInside(Paths::assetRoot(), *folder) ? Paths::assetRoot() : *folder;
    // tinygltf takes the length as an unsigned int; a larger size would be cut short by the cast
    // below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) throw DataError(file + ": too large");
    std::string_view json;
    if (binary) {
        // Header: magic, version, length; then the JSON chunk's length and type.
        if (bytes.size() < 20 || std::memcmp(bytes.data(), "glTF", 4) != 0)
            throw DataError(file + ": not a glTF binary");
        const uint64_t length = u32(&bytes[8]), chunk = u32(&bytes[12]);
        // The sum is 64-bit and cannot wrap. In a 100-byte file whose header says 100, the JSON
        // chunk may hold at most 80 bytes, after the 20 of headers.
        if (length > bytes.size() || chunk == 0 || 20 + chunk > length || std::memcmp(&bytes[16], "JSON", 4) != 0)
            throw DataError(file + ": the binary's header does not match its size");
        json = {reinterpret_cast<const char*>(bytes.data()) + 20, static_cast<size_t>(chunk)};
    } else {
        json = {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    // The parsed JSON serves this check alone; tinygltf parses the bytes again for itself.
    checkUris(DataJson::Parse(json, file), file, folder, bound);

    // Declared before the loader, so it is destroyed after it and the pointer in the callbacks
    // stays good.
    FsGuard guard;
    if (folder) guard.folder = bound;
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(guardedFs(guard));
    loader.SetImageLoader(loadImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    const std::string base = folder ? folder->string() : std::string();
    const auto n = static_cast<unsigned int>(bytes.size());
    bool ok =
        binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), n, base)
               : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()), n, base);
    if (!ok) throw DataError(file + ": " + (err.empty() ? "cannot read glTF" : err));
    return model;
}

}  // namespace

tinygltf::Model GltfFile::Read(const std::filesystem::path& file) {
    auto folder = file.parent_path();
    // A bare file name has an empty parent path, and an empty folder would mean "nowhere" to the
    // guard.
    if (folder.empty()) folder = ".";
    return load(readBytes(file), file.extension() == ".glb", file.string(), &folder);
}

tinygltf::Model GltfFile::ReadText(const std::string& json, const std::string& source) {
    return load(std::vector<unsigned char>(json.begin(), json.end()), false, source, nullptr);
}

// Follows accessor to view to buffer, checking each index before using it. On failure out is left
// untouched, so callers must test the returned text first.
std::string GltfFile::Locate(const tinygltf::Model& m, int index, GltfAccessorBytes& out) {
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) return "no accessor " + std::to_string(index);
    const auto& acc = m.accessors[static_cast<size_t>(index)];
    const std::string name = "accessor " + std::to_string(index);
    if (acc.sparse.isSparse) return name + ": sparse accessors are not supported";
    if (acc.bufferView < 0 || static_cast<size_t>(acc.bufferView) >= m.bufferViews.size()) return name + " has no data";
    const auto& view = m.bufferViews[static_cast<size_t>(acc.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= m.buffers.size())
        return name + ": buffer view without a buffer";
    const auto& buf = m.buffers[static_cast<size_t>(view.buffer)].data;
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    const int csize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    // tinygltf answers -1 for a type it doesn't know; caught here, before the sizes are turned
    // unsigned.
    if (comps <= 0 || csize <= 0) return name + " is of an unknown type";
    const size_t elem = static_cast<size_t>(comps) * static_cast<size_t>(csize);
    // A stride of 0 means the elements are packed: three floats each are then 12 bytes apart.
    const size_t stride = view.byteStride ? view.byteStride : elem;
    // Each step subtracts from what is left, so no sum can wrap: the view inside the
    // buffer, the accessor's start inside the view, then the elements after it.
    if (view.byteOffset > buf.size() || view.byteLength > buf.size() - view.byteOffset)
        return name + ": its view runs past the buffer";
    if (acc.count > 0) {
        if (acc.byteOffset > view.byteLength) return name + " starts past its view";
        const size_t room = view.byteLength - acc.byteOffset;
        // The last element needs only its own size, not a full stride. With 28 bytes of room,
        // 12-byte elements and a stride of 16, (28 - 12) / 16 = 1 step fits, so two elements pass
        // although two strides would be 32.
        if (elem > room || acc.count - 1 > (room - elem) / stride) return name + " reads past its view";
    }
    out.data = buf.data() + view.byteOffset + acc.byteOffset;
    out.count = acc.count;
    out.stride = stride;
    out.components = comps;
    out.componentSize = csize;
    return {};
}

}  // namespace eng
