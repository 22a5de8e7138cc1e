/*
 * Moves unit text between an editor buffer and a string: the reader side gathers the whole text in
 * chunks, and the writer side applies an edit list through a single writer.
 */
#include "expert/EditorText.h"

#include <algorithm>

bool ReadEditorText(TIEditorInterface& Editor, String& Text)
{
    Text.clear();
    TInterfaceRef<TIEditReader> Reader(Editor.CreateReader());
    if (!Reader)
        return false;
    char Buffer[EditorChunkSize];
    // Each read asks at the offset equal to the bytes gathered so far, so the loop stops at the
    // first read that gives zero or less.
    for (Integer Got; (Got = Reader->GetText(static_cast<Integer>(Text.size()), Buffer, EditorChunkSize)) > 0;)
        Text.append(Buffer, static_cast<std::size_t>(std::min(Got, EditorChunkSize)));
    return true;
}

bool WriteSourceEdits(TIEditorInterface& Editor, const TSourceEdits& Edits)
{
    TInterfaceRef<TIEditWriter> Writer(Editor.CreateWriter());
    if (!Writer)
        return false;
    for (const TSourceEdit& Edit : Edits)
        if (!Writer->CopyTo(Edit.Offset) || !Writer->DeleteTo(Edit.Offset + Edit.Length) || !Writer->Insert(Edit.Text))
            return false;
    return true;
}
