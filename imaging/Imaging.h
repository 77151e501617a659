#pragma once

// The image library's public pieces in one include.
#include "imaging/ByteReader.h"
#include "imaging/CheckedMath.h"
#include "imaging/FileFormat.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImageAllocation.h"
#include "imaging/ImageLibrary.h"
#include "imaging/PixelCanvas.h"
#include "imaging/Color.h"
#include "imaging/ImagingErrors.h"
#include "imaging/ImagingMath.h"
#include "imaging/ImagingMessages.h"
#include "imaging/ImagingSettings.h"
#include "imaging/ImagingWarnings.h"
#include "imaging/Palettes.h"
#include "imaging/PixelGraphic.h"
