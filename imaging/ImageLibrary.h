#pragma once

namespace quiv {

// Runs once at program start before any window exists: the message table check,
// the settings and options at their start-up values, the codecs registered in
// their fixed order and the registry sealed. A second call does nothing.
void InitializeImageLibrary();
// Runs at program end after all windows are gone: drawing contexts released and
// every codec freed.
void FinalizeImageLibrary() noexcept;
bool imageLibraryInitialized() noexcept;

} // namespace quiv
