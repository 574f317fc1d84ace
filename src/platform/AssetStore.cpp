#include "platform/AssetStore.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

#include "platform/AtlasXml.hpp"
#include "platform/BitmapFontXml.hpp"
#include "platform/ParticleEmitter.hpp"
#include "platform/Trace.hpp"

namespace skarnel {

namespace fs = std::filesystem;

// Copying is deleted because two copies would destroy the same SDL texture twice. Textures and
// fonts copy the raw handle out of here, so whoever replaces `texture` must also call repointPage.
// SDL frees a renderer's textures along with the renderer, so the store has to be destroyed first.
struct AssetStore::Page {
    SDL_Texture* texture = nullptr; ///< owned; null without a renderer
    int width = 0;
    int height = 0;
    int users = 0;                ///< textures that show this page
    std::filesystem::path source; ///< the picture, for a restore; empty for the stand-in
    Page() = default;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    ~Page() {
        if (texture) SDL_DestroyTexture(texture);
    }
};

namespace {

constexpr int kCheckerSquare = 4; // pixels per square of the stand-in texture

// One spelling per picture, so that a page named by an atlas and the same file found by the folder
// walk compare equal even through links or "." steps. If the file system reports an error, the
// path is only tidied as text.
std::string pictureKey(const fs::path& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    return (ec ? path.lexically_normal() : p).generic_string();
}

std::string lowerExtension(const fs::path& path) {
    std::string ext = path.extension().string();
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold. "HERO.PNG" gives ".png".
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Zero width or height passes, so a glyph without pixels is kept. On a page 64 wide, x = 60 with w
// = 8 fails because 8 > 64 - 60, while x = 60 with w = 4 just fits.
bool regionInside(const TextureRegion& r, int width, int height) {
    // Subtraction instead of r.x + r.w, which could overflow and pass.
    return r.x >= 0 && r.y >= 0 && r.w >= 0 && r.h >= 0 && r.x <= width && r.y <= height &&
           r.w <= width - r.x && r.h <= height - r.y;
}

/// The kind of asset a file of the queue gives, as the lookups name it.
const char* assetKind(std::string_view ext) {
    if (ext == ".fnt") return "font";
    if (ext == ".png") return "texture";
    if (ext == ".wav") return "sound";
    if (ext == ".ogg") return "music";
    return "xml";
}

} // namespace

AssetStore::AssetStore(SDL_Renderer* renderer, fs::path assetRoot)
    : renderer_(renderer), root_(std::move(assetRoot)) {
    // The page comes first because placeholder_ copies its texture handle, and emptyFont_ in turn
    // copies the finished placeholder_ at the end.
    makePlaceholderPage();
    placeholder_.name = "missing";
    placeholder_.page = placeholderPage_->texture;
    placeholder_.region = {0, 0, kPlaceholderSize, kPlaceholderSize};
    placeholder_.pageWidth = kPlaceholderSize;
    placeholder_.pageHeight = kPlaceholderSize;
    emptyFont_.name = "missing";
    emptyFont_.size = 1;
    emptyFont_.lineHeight = 1;
    emptyFont_.base = 1;
    emptyFont_.page = placeholder_;
}

// Defined here and not in the header because destroying the unique_ptr<Page> members needs the
// complete Page type.
AssetStore::~AssetStore() = default;

// Without a renderer, or when SDL fails, the page still exists with its size but a null texture,
// so callers can read placeholderPage_ without a check.
void AssetStore::makePlaceholderPage() {
    auto page = std::make_unique<Page>();
    page->width = kPlaceholderSize;
    page->height = kPlaceholderSize;
    if (renderer_) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize,
                                                              32, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            for (int y = 0; y < kPlaceholderSize; ++y) {
                // Rows are found through pitch, since a surface row may be longer than width times
                // four bytes.
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
                for (int x = 0; x < kPlaceholderSize; ++x) {
                    // Squares alternate by the parity of column plus row: pixel (5, 0) lies in
                    // square 1 + 0, odd, so black; pixel (5, 5) lies in square 1 + 1, even, so
                    // magenta.
                    const bool odd = ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 != 0;
                    row[x] = SDL_MapRGBA(surface->format, odd ? 0 : 255, 0, odd ? 0 : 255, 255);
                }
            }
            page->texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
        if (page->texture) {
            SDL_SetTextureScaleMode(page->texture, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(page->texture, SDL_BLENDMODE_BLEND);
        }
    }
    placeholderPage_ = std::move(page);
}

// Matches entries by their Page and not by the old handle, so it also works for pages whose
// texture was null after an earlier failed restore.
void AssetStore::repointPage(const Page* page) {
    for (auto& entry : textures_) {
        if (entry.second.page == page) entry.second.texture->page = page->texture;
    }
    for (auto& entry : fonts_) {
        if (entry.second.page == page) entry.second.font->page.page = page->texture;
    }
}

int AssetStore::restorePages() {
    if (!renderer_) return 0;
    int failed = 0;
    // New textures are made before the old ones go, so no new page can take an old address.
    std::unique_ptr<Page> oldPlaceholder = std::move(placeholderPage_);
    makePlaceholderPage();
    placeholder_.page = placeholderPage_->texture;
    emptyFont_.page.page = placeholderPage_->texture;
    oldPlaceholder.reset();
    for (auto& page : pages_) {
        SDL_Texture* old = page->texture;
        std::string error;
        int w = 0;
        int h = 0;
        // The new size is not used: regions and page sizes stay as they were at the first load, so
        // the file is expected to have kept its dimensions.
        SDL_Texture* fresh = uploadPicture(page->source, &w, &h, &error);
        if (!fresh) {
            trace("asset store: could not restore " + page->source.string() + ": " + error);
            ++failed;
        }
        // On failure this stores null, so the page turns blank instead of keeping a handle that is
        // about to be destroyed. The page and its source stay, which lets the next restore try
        // again.
        page->texture = fresh;
        repointPage(page.get());
        if (old) SDL_DestroyTexture(old);
    }
    return failed;
}

// Gives null both on failure and when there is no renderer; loadPage tells the two apart by the
// size, which is written as soon as the picture is decoded and before any upload. Both surfaces
// are freed on every path that created them.
SDL_Texture* AssetStore::uploadPicture(const fs::path& path, int* width, int* height,
                                       std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        *error = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        *error = SDL_GetError();
        return nullptr;
    }
    *width = rgba->w;
    *height = rgba->h;
    SDL_Texture* texture = nullptr;
    if (renderer_) {
        texture = SDL_CreateTextureFromSurface(renderer_, rgba);
        if (texture) {
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        } else {
            *error = SDL_GetError();
        }
    }
    SDL_FreeSurface(rgba);
    return texture;
}

// Drops a leading "assets" step, so "assets/game/ui" and "game/ui" both give the folder game/ui
// under the root. Only the first step is looked at.
fs::path AssetStore::resolve(const fs::path& folder) const {
    if (folder.is_absolute()) return folder;
    auto it = folder.begin();
    if (it != folder.end() && *it == "assets") {
        fs::path rest;
        for (++it; it != folder.end(); ++it)
            rest /= *it;
        return root_ / rest;
    }
    return root_ / folder;
}

void AssetStore::enqueue(const fs::path& folder) {
    const fs::path dir = resolve(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        trace("asset store: no folder " + dir.string());
        return;
    }
    // Collected first and sorted afterwards, because directory iteration has no fixed order and
    // the first file of a name wins. An error while stepping ends the walk with the files found so
    // far.
    std::vector<fs::path> files;
    // Linked folders are followed, so a pack can be put together from links.
    for (fs::recursive_directory_iterator
             it(dir, fs::directory_options::follow_directory_symlink, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string ext = lowerExtension(file);
        // Only the direct parent folder counts: music/theme.wav is a track, but
        // music/boss/theme.wav is a sound effect.
        const bool inMusic = file.parent_path().filename() == "music";
        if (ext == ".xml" || ext == ".pex") {
            queued_.push_back({file, Kind::Xml});
        } else if (ext == ".fnt") {
            queued_.push_back({file, Kind::Font});
        } else if (ext == ".ogg" || (ext == ".wav" && inMusic)) {
            queued_.push_back({file, Kind::Music});
        } else if (ext == ".wav") {
            queued_.push_back({file, Kind::Sound});
        } else if (ext == ".png") {
            queued_.push_back({file, Kind::Png});
        } else {
            trace("asset store: ignoring " + file.string());
        }
    }
}

// Takes over the whole queue, so folders enqueued while this load runs wait for the next
// loadQueue.
bool AssetStore::loadQueue(ProgressCallback onProgress) {
    if (loading_) {
        trace("asset store: a load is already running");
        return false;
    }
    running_ = std::move(queued_);
    // A moved-from vector has no promised content, so it is emptied explicitly before new items
    // are added.
    queued_.clear();
    // Pictures go last, so every atlas and font of the queue has claimed its page first.
    std::stable_partition(running_.begin(), running_.end(),
                          [](const Item& item) { return item.kind != Kind::Png; });
    next_ = 0;
    progress_ = 0;
    loading_ = true;
    onProgress_ = std::move(onProgress);
    return true;
}

// Takes up to kFilesPerTick files; failed ones count towards that, claimed pictures do not. Ten
// unclaimed files report 0.4, 0.8 and then 1, while eight report 0.5 and then 1, because the tick
// that reaches the end goes straight to the final call.
void AssetStore::tick() {
    if (!loading_) return;
    int loaded = 0;
    while (loaded < kFilesPerTick && next_ < running_.size()) {
        const Item& item = running_[next_++];
        if (item.kind == Kind::Png && claimedPictures_.count(pictureKey(item.path)) != 0) {
            continue; // a page of an atlas or font of this queue: already in
        }
        std::string error;
        if (!loadItem(item, &error)) {
            trace("asset store: failed to load " + item.path.string() + ": " + error);
            // The item's kind decides for music, since a .wav in a music folder would otherwise be
            // called a sound. The text must match what the lookups build: a broken hit.wav is
            // filed as "sound hit", so a later sound("hit") adds no second problem.
            const char* kind =
                item.kind == Kind::Music ? "music" : assetKind(lowerExtension(item.path));
            addProblem(std::string(kind) + " " + item.path.stem().string(),
                       shownPath(item.path) + ": " + error);
        }
        ++loaded;
    }
    if (next_ < running_.size()) {
        progress_ = static_cast<double>(next_) / static_cast<double>(running_.size());
        if (onProgress_) onProgress_(progress_);
        return;
    }
    // All state is settled before the callback runs, so a loadQueue call inside it is accepted. A
    // call from an earlier progress report is refused, because loading_ is still true there.
    loading_ = false;
    progress_ = 1.0;
    running_.clear();
    next_ = 0;
    // Moved to a local because a loadQueue inside the callback assigns onProgress_, which would
    // otherwise replace the function while it is executing.
    ProgressCallback done = std::move(onProgress_);
    onProgress_ = nullptr;
    if (done) done(1.0); // may queue and start the next load
}

bool AssetStore::loadItem(const Item& item, std::string* error) {
    switch (item.kind) {
    case Kind::Xml:
        return loadXml(item.path, error);
    case Kind::Font:
        return loadFont(item.path, error);
    case Kind::Png:
        return loadPng(item.path, error);
    case Kind::Sound: {
        const std::string name = item.path.stem().string();
        // A repeated name counts as success: it is traced but not listed as a problem, and the
        // second file is not read.
        if (sounds_.count(name) != 0) {
            trace("asset store: sound " + name + " already loaded, " + item.path.string() +
                  " ignored");
            return true;
        }
        auto sound = Sound::load(item.path, name, error);
        if (!sound) return false;
        sounds_.emplace(name, std::move(sound));
        return true;
    }
    case Kind::Music: {
        const std::string name = item.path.stem().string();
        if (music_.count(name) != 0) {
            trace("asset store: music " + name + " already loaded, " + item.path.string() +
                  " ignored");
            return true;
        }
        auto track = Music::load(item.path, name, error);
        if (!track) return false;
        music_.emplace(name, std::move(track));
        return true;
    }
    }
    return false;
}

bool AssetStore::loadXml(const fs::path& path, std::string* error) {
    auto doc = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed = doc->load_file(path.c_str());
    if (!parsed) {
        *error = parsed.description();
        return false;
    }
    // Checked before the document is stored, so a refused configuration is not found by xml() and
    // its lookup gives the empty document. An empty document has an empty root name in pugixml, so
    // the comparison holds for it too.
    if (std::strcmp(doc->document_element().name(), "particleEmitterConfig") == 0) {
        if (auto problem = checkParticleConfig(*doc)) {
            *error = *problem;
            return false;
        }
    }
    if (!isAtlasXml(*doc)) {
        const std::string name = path.stem().string();
        if (xml_.count(name) != 0) {
            trace("asset store: document " + name + " already loaded, " + path.string() +
                  " ignored");
            return true;
        }
        xml_.emplace(name, std::move(doc));
        return true;
    }
    std::vector<std::string> skipped;
    const auto atlas = parseAtlasXml(*doc, error, &skipped);
    if (!atlas) return false;
    for (const auto& name : skipped) {
        trace("asset store: " + path.string() + ": sub-texture " + name + " skipped");
        addProblem("texture " + name, shownPath(path) + ": sub-texture " + name + " has no size");
    }
    const fs::path picture = path.parent_path() / atlas->imagePath;
    // Claimed before the page is loaded, so if the page fails, tick does not bring the same PNG in
    // as a texture of its own.
    claimedPictures_.insert(pictureKey(picture));
    Page* page = loadPage(picture, error);
    if (!page) return false;
    // One bad region costs only its own name; the rest of the atlas still loads and the file
    // counts as loaded.
    for (const AtlasRegion& r : atlas->regions) {
        if (!regionInside(r.region, page->width, page->height)) {
            trace("asset store: " + path.string() + ": sub-texture " + r.name +
                  " lies outside its page, skipped");
            addProblem("texture " + r.name,
                       shownPath(path) + ": sub-texture " + r.name + " lies outside its page");
            continue;
        }
        addTexture(r.name, page, r.region);
    }
    return true;
}

bool AssetStore::loadFont(const fs::path& path, std::string* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        *error = parsed.description();
        return false;
    }
    std::vector<int> skipped;
    auto desc = parseBitmapFontXml(doc, error, &skipped);
    if (!desc) return false;
    for (int id : skipped) {
        trace("asset store: " + path.string() + ": glyph " + std::to_string(id) + " skipped");
    }
    const std::string name = path.stem().string();
    if (fonts_.count(name) != 0) {
        trace("asset store: font " + name + " already loaded, " + path.string() + " ignored");
        return true;
    }
    const fs::path picture = path.parent_path() / desc->pageFile;
    claimedPictures_.insert(pictureKey(picture));
    Page* page = loadPage(picture, error);
    if (!page) return false;
    page->users = 1; // the font's own, for the store's life
    auto font = std::make_unique<BitmapFont>(std::move(desc->font));
    font->page.name = name;
    // The font carries its own Texture by value, outside textures_, which is why repointPage has a
    // separate loop for fonts.
    font->page.page = page->texture;
    font->page.region = {0, 0, page->width, page->height};
    font->page.pageWidth = page->width;
    font->page.pageHeight = page->height;
    // Glyphs outside the page are dropped and traced, but unlike sub-textures they are not added
    // to the problem list.
    std::erase_if(font->glyphs, [&](const auto& entry) {
        if (regionInside(entry.second.region, page->width, page->height)) return false;
        trace("asset store: " + path.string() + ": glyph " + std::to_string(entry.first) +
              " lies outside its page, skipped");
        return true;
    });
    fonts_.emplace(name, FontEntry{std::move(font), page});
    return true;
}

bool AssetStore::loadPng(const fs::path& path, std::string* error) {
    Page* page = loadPage(path, error);
    if (!page) return false;
    addTexture(path.stem().string(), page, {0, 0, page->width, page->height});
    return true;
}

AssetStore::Page* AssetStore::loadPage(const fs::path& path, std::string* error) {
    auto page = std::make_unique<Page>();
    page->texture = uploadPicture(path, &page->width, &page->height, error);
    // With a renderer a null texture is a failure. Without one it is normal, and a width still at
    // 0 shows that the picture could not be decoded.
    if (!page->texture && (renderer_ || page->width == 0)) return nullptr;
    page->source = path;
    pages_.push_back(std::move(page));
    // The pointer stays valid when pages_ grows, because the vector moves the unique_ptrs and not
    // the pages.
    return pages_.back().get();
}

// As PNGs load after atlases, a sub-texture "hero" wins over a hero.png from the same queue. The
// use count rises only for a texture that is really added, which removeTexture relies on.
void AssetStore::addTexture(const std::string& name, Page* page, TextureRegion region) {
    if (textures_.count(name) != 0) {
        trace("asset store: texture " + name + " already loaded, the second one is ignored");
        return;
    }
    auto texture = std::make_unique<Texture>();
    texture->name = name;
    texture->page = page->texture;
    texture->region = region;
    texture->pageWidth = page->width;
    texture->pageHeight = page->height;
    ++page->users;
    textures_.emplace(name, TextureEntry{std::move(texture), page});
}

// Tracing and problem listing are filtered separately: a name whose file already failed is still
// traced once as missing, but its problem keeps the first reason.
void AssetStore::traceMissing(std::string_view kind, std::string_view name) {
    std::string key = std::string(kind) + ":" + std::string(name);
    if (tracedMissing_.insert(key).second) {
        trace("asset store: missing " + std::string(kind) + " \"" + std::string(name) + "\"");
    }
    addProblem(std::string(kind) + " " + std::string(name),
               "missing " + std::string(kind) + " \"" + std::string(name) + "\"");
}

// With root "data", data/game/hit.wav is shown as game/hit.wav. When no relative path can be
// formed the result is empty, and the full path is used.
std::string AssetStore::shownPath(const fs::path& path) const {
    const fs::path inside = path.lexically_relative(root_);
    return (inside.empty() ? path : inside).string();
}

void AssetStore::addProblem(std::string asset, std::string reason) {
    if (!problemAssets_.insert(asset).second) return;
    problems_.push_back({std::move(asset), std::move(reason)});
}

void AssetStore::noteMissing(std::string_view kind, std::string_view name) {
    traceMissing(kind, name);
}

std::string AssetStore::problemSummary() const {
    if (problems_.empty()) return {};
    const std::size_t n = problems_.size();
    // A single problem reads "1 asset is ... (reason); ... the name"; three read "3 assets are ...
    // (first: reason); ... their names".
    return "skarnel: " + std::to_string(n) + (n == 1 ? " asset is" : " assets are") +
           " missing or broken and stand-ins are used (" + (n == 1 ? "" : "first: ") +
           problems_.front().reason + "); run with --trace for " +
           (n == 1 ? "the name" : "their names");
}

const Texture* AssetStore::texture(std::string_view name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.texture.get();
    traceMissing("texture", name);
    return &placeholder_;
}

std::vector<const Texture*> AssetStore::textures(std::string_view prefix) {
    std::vector<const Texture*> found;
    // Names with a common prefix are neighbours in the sorted map, so the walk starts at the first
    // name not below the prefix and stops at the first that lacks it. Order is by characters:
    // "walk10" comes before "walk2". An empty prefix matches every name.
    for (auto it = textures_.lower_bound(prefix);
         it != textures_.end() && std::string_view(it->first).starts_with(prefix); ++it) {
        found.push_back(it->second.texture.get());
    }
    if (found.empty()) {
        traceMissing("texture prefix", prefix);
        found.push_back(&placeholder_);
    }
    return found;
}

const Sound& AssetStore::sound(std::string_view name) {
    auto it = sounds_.find(name);
    if (it != sounds_.end()) return *it->second;
    traceMissing("sound", name);
    return emptySound_;
}

const Music& AssetStore::music(std::string_view name) {
    auto it = music_.find(name);
    if (it != music_.end()) return *it->second;
    traceMissing("music", name);
    return emptyMusic_;
}

const BitmapFont& AssetStore::font(std::string_view name) {
    auto it = fonts_.find(name);
    if (it != fonts_.end()) return *it->second.font;
    traceMissing("font", name);
    return emptyFont_;
}

const pugi::xml_document& AssetStore::xml(std::string_view name) {
    auto it = xml_.find(name);
    if (it != xml_.end()) return *it->second;
    traceMissing("xml", name);
    return emptyXml_;
}

bool AssetStore::hasTexture(std::string_view name) const { return textures_.contains(name); }
bool AssetStore::hasSound(std::string_view name) const { return sounds_.contains(name); }
bool AssetStore::hasMusic(std::string_view name) const { return music_.contains(name); }
bool AssetStore::hasFont(std::string_view name) const { return fonts_.contains(name); }
bool AssetStore::hasXml(std::string_view name) const { return xml_.contains(name); }
// Checking one candidate is enough, since the first name not below the prefix has it if any does.
// Unlike textures(), this records no problem.
bool AssetStore::hasTexturePrefix(std::string_view prefix) const {
    const auto it = textures_.lower_bound(prefix);
    return it != textures_.end() && std::string_view(it->first).starts_with(prefix);
}

std::vector<std::string> AssetStore::textureNames() const {
    std::vector<std::string> names;
    names.reserve(textures_.size());
    for (const auto& entry : textures_)
        names.push_back(entry.first);
    return names;
}

void AssetStore::removeTexture(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return;
    // Read before the erase, which destroys the entry that holds it. When the count reaches 0 the
    // Page is erased from pages_, and its destructor frees the SDL texture.
    Page* page = it->second.page;
    textures_.erase(it);
    if (page && --page->users == 0) {
        std::erase_if(pages_, [page](const std::unique_ptr<Page>& p) { return p.get() == page; });
    }
}

} // namespace skarnel
