/*
 * Reads the next byte and advances, throwing once every written byte is consumed.
 */
#include "panels/items/CustomDataStream.h"

#include "patch/PatchError.h"

uint8_t CCustomDataStream::ReadByte()
{
    if (cursor_ >= bytes_.size()) {
        throw XPIncompleteData(PatchErrorCode::kIncompleteCustomData);
    }
    return bytes_[cursor_++];
}
