/*
 * Gives four writers empty bodies that take an output path, so calls to them link but write
 * nothing.
 */
#include "audio.h"
#include "picture.h"
#include "properties.h"
namespace datagen {



void WriteMusic(const std::filesystem::path&) {}
void WriteSoundEffects(const std::filesystem::path&) {}
void WriteProperties(const std::filesystem::path&) {}
void WriteStageMap(const std::filesystem::path&) {}
}
