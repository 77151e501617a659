/*
 * Builds exceptions that hold their text as UTF-8 too, so that what() can return a lasting
 * pointer.
 */
#include "imaging/PGExceptions.h"

#include "imaging/PGMessages.h"

namespace quiv {

EPixelGraphic::EPixelGraphic(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8())
{
}

void raisePixelSizeError()
{
    throw EPGInvalidSize(pgMessage(PGMsg::Failed, QStringLiteral("CreateDIBSection")));
}

} // namespace quiv
