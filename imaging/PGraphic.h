#pragma once

// The image library's public pieces in one include.
#include "imaging/ByteReader.h"
#include "imaging/CheckedMath.h"
#include "imaging/FileFormat.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImageAllocation.h"
#include "imaging/ImageLibrary.h"
#include "imaging/PGCanvas.h"
#include "imaging/PGColor.h"
#include "imaging/PGExceptions.h"
#include "imaging/PGMath.h"
#include "imaging/PGMessages.h"
#include "imaging/PGOptions.h"
#include "imaging/PGWarnings.h"
#include "imaging/Palettes.h"
#include "imaging/PixelGraphic.h"
