// The scanner's way in and out of an editor buffer: the unit's text read through one edit reader
// in chunks, and an edit list written through one edit writer.
#pragma once

#include "expert/SourceText.h"

#include "ide/EditIntf.h"

// The bytes a reader hands out in one read.
constexpr Integer EditorChunkSize = 200;

// The editor's text, read through one reader from offset 0 in chunks of EditorChunkSize, each
// read at the offset after the bytes read so far, up to the first read that returns nothing.
// False when the editor gives no reader.
bool ReadEditorText(TIEditorInterface& Editor, String& Text);

// Writes Edits (ascending, not overlapping, offsets of the text as it was read) through one
// writer: CopyTo(Offset), DeleteTo(Offset + Length), Insert(Text) for each; releasing the writer
// completes the rewrite. False when the editor gives no writer or a step fails. An edit list out
// of order raises EEditWriterError, and the buffer stays as it was.
bool WriteSourceEdits(TIEditorInterface& Editor, const TSourceEdits& Edits);
