#pragma once
// Sounds as 16-bit WAV files, to listen to and to measure.

#include <string>

namespace engine {
class AudioClipLibrary;
}

/// Writes every clip, effects and music, into the folder; false with `error` set when one cannot be written.
bool WriteWavs(engine::AudioClipLibrary& clips, const std::string& folder, std::string& error);
