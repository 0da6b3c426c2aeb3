/*
 * Renders text with SDL_ttf and caches the rasters. Get builds a key from the style and the text,
 * then returns the entry it finds or renders a new one with a typeface that Font opens on first
 * need. Each request stamps its entry with the frame, and Sweep drops entries by that stamp, so a
 * pointer from Get is good only until its entry is swept.
 */
#include "engine/render/text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/base/log.h"

namespace engine {

namespace {

SDL_Color ToSdl(uint32_t rgba) {
  // Red is the top byte, and the casts keep the low 8 bits: 0x112233ff gives 0x11, 0x22, 0x33,
  // 0xff.
  return SDL_Color{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                   static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)};
}

}  // namespace

std::filesystem::path TextCache::DefaultFontFolder() { return "/usr/share/fonts/truetype/quicksand"; }

TextCache::TextCache(std::filesystem::path fontFolder) : folder_(std::move(fontFolder)) {
  if (TTF_Init() == 0) {
    initialised_ = true;
  } else {
    LogError("cannot start the text renderer: {}", TTF_GetError());
  }
}

TextCache::~TextCache() {
  entries_.clear();
  for (TTF_Font* font : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (initialised_) TTF_Quit();
}

TTF_Font* TextCache::Font(bool bold) {
  const int i = bold ? 1 : 0;
  // A failed open is remembered, so each weight's file is tried and its error logged once; later
  // calls return null.
  if (fonts_[i] || failed_[i] || !initialised_) return fonts_[i];
  const std::filesystem::path file = folder_ / (bold ? "Quicksand-Bold.ttf" : "Quicksand-Medium.ttf");
  fonts_[i] = TTF_OpenFont(file.c_str(), 32);
  if (!fonts_[i]) {
    failed_[i] = true;
    LogError("cannot open the typeface {}: {}", file.string(), TTF_GetError());
  }
  return fonts_[i];
}

const TextImage* TextCache::Get(std::string_view text, const TextStyle& style, int frame) {
  key_.clear();
  const int wrap = std::max(style.wrapWidth, 0);
  // Without an outline both colours are written as 0, so styles that differ only in them share a
  // raster. The text comes last, after numbers only, so a "|" in it cannot make two keys alike.
  fmt::format_to(std::back_inserter(key_), "{}|{}|{}|{}|{:08x}|{:08x}|{}|", style.pixelSize,
                 style.bold ? 1 : 0, style.alignment, style.outline, style.outline ? style.fill : 0u,
                 style.outline ? style.outlineColor : 0u, wrap);
  key_.append(text);
  if (auto it = entries_.find(key_); it != entries_.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  TextImage entry;
  entry.lastUsed = frame;
  if (!text.empty()) {
    TTF_Font* font = Font(style.bold);
    if (!font) return &entries_.emplace(key_, std::move(entry)).first->second;  // already logged
    const std::string copy(text);
    // The font object is shared by all styles of its weight, so size and alignment are set again
    // before each raster.
    TTF_SetFontSize(font, std::clamp(style.pixelSize, 1, 1024));
    TTF_SetFontWrappedAlign(font, style.alignment == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : style.alignment == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface = nullptr;
    if (style.outline <= 0) {
      surface = TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), SDL_Color{255, 255, 255, 255},
                                               static_cast<Uint32>(wrap));
    } else {
      // The outline widens each line by twice its width: given that much more room, the outline breaks
      // its lines where the fill does.
      TTF_SetFontOutline(font, style.outline);
      // Outline 3 and wrap 200 give 206; a wrap of 0 must stay 0 to mean no limit.
      surface = TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), ToSdl(style.outlineColor),
                                               static_cast<Uint32>(wrap > 0 ? wrap + 2 * style.outline : 0));
      // The fill uses the same font object, so the outline has to be off again before it is
      // rendered.
      TTF_SetFontOutline(font, 0);
      SDL_Surface* fill =
          TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), ToSdl(style.fill), static_cast<Uint32>(wrap));
      if (surface && fill) {
        SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
        SDL_Rect at{style.outline, style.outline, fill->w, fill->h};
        SDL_BlitSurface(fill, nullptr, surface, &at);
      }
      if (fill) SDL_FreeSurface(fill);
    }
    if (surface) {
      entry.image = std::make_unique<Image>(surface);
      entry.size = glm::vec2(entry.image->size());
    } else {
      LogError("cannot render the text \"{}\": {}", text, TTF_GetError());  // once: the failure is kept
    }
  }
  return &entries_.emplace(key_, std::move(entry)).first->second;
}

void TextCache::Sweep(int frame, int frames) {
  // With the default of 120, an entry last used at frame 100 survives frame 220 and goes at 221.
  std::erase_if(entries_, [frame, frames](const auto& e) { return frame - e.second.lastUsed > frames; });
}

}  // namespace engine
