#pragma once
// The asset store: loads pack folders a few files per tick and then hands out textures,
// texture lists, sounds, music tracks, bitmap fonts and XML documents by name.
//
// A queued folder is read recursively, sorted by path:
//   *.xml with a TextureAtlas root: an atlas (its page PNG beside it; every SubTexture is a
//     texture by name); any other *.xml and *.pex: an XML document;
//   *.fnt: a bitmap font (BMFont XML) with its page PNG beside it;
//   *.wav: a sound effect, or a music track inside a folder named "music"; *.ogg: music;
//   *.png that no atlas or font of the queue uses: a texture of the whole picture.
// Names are file names without extension (atlas textures: the SubTexture names), one
// namespace per kind. A file that fails to load counts as done and is traced by name.
//
// A lookup of a missing name traces it once and gives a stand-in: a magenta and black
// checkerboard texture, an empty sound, track, font or document. Nothing is ever null.
// A particle configuration (root particleEmitterConfig) with a field out of range is
// refused as a file that fails to load. Atlas and font pages must lie in the folder of their
// description: a page path that is absolute or holds ".." is refused.
//
// Every failed file and every missing name is kept as a problem, once per asset, so that
// the game can tell the player in one line (problemSummary) and --trace names them all.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/BitmapFont.hpp"
#include "platform/Sound.hpp"
#include "platform/Texture.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace skarnel {

/// Owns every texture, atlas page, sound, track, font and document it loads, for its whole
/// life; everything else refers to them with plain pointers. The sound system must outlive it.
class AssetStore final {
public:
    using ProgressCallback = std::function<void(double ratio)>;

    static constexpr int kFilesPerTick = 4;     ///< files loaded by one tick()
    static constexpr int kPlaceholderSize = 16; ///< side of the stand-in texture, pixels

    /// `renderer` makes the page textures (null: pages are measured but not uploaded, every
    /// texture is blank). `assetRoot` is the folder holding the packs (load/, game/).
    AssetStore(SDL_Renderer* renderer, std::filesystem::path assetRoot);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    /// Queues every file of a folder. "assets/<pack>" (the game's own names) and "<pack>"
    /// name a folder of the asset root; an absolute path is taken as it is. A missing folder
    /// is traced and adds nothing.
    void enqueue(const std::filesystem::path& folder);

    /// Starts loading everything queued. From the next tick() on, each tick loads a few files
    /// and calls `onProgress` with the share done, rising, the last call with exactly 1 (an
    /// empty queue gives 1 at the next tick). The callback may queue and start the next load.
    /// Refused with a trace (false) while a load runs.
    bool loadQueue(ProgressCallback onProgress);

    /// Loads the next files of a running load and reports progress; the runtime calls it once
    /// per tick. Does nothing when no load runs.
    void tick();

    bool loading() const { return loading_; }
    /// The last reported share of the running load (0 before its first tick).
    double progress() const { return progress_; }

    // Lookups. Each missing name is traced once per kind.
    const Texture* texture(std::string_view name);
    /// Every texture whose name begins with `prefix`, in name order; a missing prefix gives
    /// one stand-in texture.
    std::vector<const Texture*> textures(std::string_view prefix);
    const Sound& sound(std::string_view name);
    const Music& music(std::string_view name);
    const BitmapFont& font(std::string_view name);
    const pugi::xml_document& xml(std::string_view name);

    bool hasTexture(std::string_view name) const;
    bool hasSound(std::string_view name) const;
    bool hasMusic(std::string_view name) const;
    bool hasFont(std::string_view name) const;
    bool hasXml(std::string_view name) const;
    /// True when some texture's name begins with `prefix`.
    bool hasTexturePrefix(std::string_view prefix) const;

    /// One asset that is missing or broken: its kind and name ("texture heartFull", "xml
    /// dirtParticle"), and what was wrong the first time (a file's failure names the file).
    struct Problem {
        std::string asset;
        std::string reason;
    };
    /// Every problem so far, in the order they were found.
    const std::vector<Problem>& problems() const { return problems_; }
    /// Records a name that the game needs but the store lacks (traced like a lookup).
    /// `kind` is one of "texture", "texture prefix", "sound", "music", "font", "xml".
    void noteMissing(std::string_view kind, std::string_view name);
    /// One line for the player when there are problems: how many assets are missing or
    /// broken, the first reason, and that --trace names them all. Empty without problems.
    std::string problemSummary() const;
    /// Names of every loaded texture, in name order.
    std::vector<std::string> textureNames() const;

    /// Removes a texture; its page is released when no texture uses it any more. Images that
    /// show it must be gone first.
    void removeTexture(std::string_view name);

    /// After the renderer lost its textures (SDL_RENDER_DEVICE_RESET): uploads every page
    /// again from its file. Every Texture and font keeps its identity and gets its new page.
    /// Gives how many pages failed (those textures are blank until the next restore).
    int restorePages();

    /// The stand-in texture that lookups of missing names give.
    const Texture* placeholder() const { return &placeholder_; }

private:
    enum class Kind { Xml, Font, Sound, Music, Png };
    struct Item {
        std::filesystem::path path;
        Kind kind;
    };
    struct Page; // one uploaded picture and how many textures use it
    struct TextureEntry {
        std::unique_ptr<Texture> texture;
        Page* page = nullptr;
    };
    struct FontEntry {
        std::unique_ptr<BitmapFont> font;
        Page* page = nullptr;
    };

    bool loadItem(const Item& item, std::string* error);
    bool loadXml(const std::filesystem::path& path, std::string* error);
    bool loadFont(const std::filesystem::path& path, std::string* error);
    bool loadPng(const std::filesystem::path& path, std::string* error);
    Page* loadPage(const std::filesystem::path& path, std::string* error);
    SDL_Texture* uploadPicture(const std::filesystem::path& path, int* width, int* height,
                               std::string* error);
    void makePlaceholderPage();
    void repointPage(const Page* page);
    void addTexture(const std::string& name, Page* page, TextureRegion region);
    void traceMissing(std::string_view kind, std::string_view name);
    void addProblem(std::string asset, std::string reason);
    std::string shownPath(const std::filesystem::path& path) const; ///< relative to the root
    std::filesystem::path resolve(const std::filesystem::path& folder) const;

    SDL_Renderer* renderer_;
    std::filesystem::path root_;

    std::vector<Item> queued_;
    std::vector<Item> running_;
    std::size_t next_ = 0;
    bool loading_ = false;
    double progress_ = 0;
    ProgressCallback onProgress_;
    std::set<std::string> claimedPictures_; ///< page pictures of atlases and fonts

    std::vector<std::unique_ptr<Page>> pages_;
    std::map<std::string, TextureEntry, std::less<>> textures_;
    std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds_;
    std::map<std::string, std::unique_ptr<Music>, std::less<>> music_;
    std::map<std::string, FontEntry, std::less<>> fonts_;
    std::map<std::string, std::unique_ptr<pugi::xml_document>, std::less<>> xml_;
    std::set<std::string, std::less<>> tracedMissing_;
    std::vector<Problem> problems_;
    std::set<std::string, std::less<>> problemAssets_;

    std::unique_ptr<Page> placeholderPage_;
    Texture placeholder_;
    Sound emptySound_;
    Music emptyMusic_;
    BitmapFont emptyFont_;
    pugi::xml_document emptyXml_;
};

} // namespace skarnel
