/*
 * Registers the recording language class, which declares no published properties of its own.
 */
#include "EngineTestSupport.h"

VCL_IMPLEMENT_CLASS(TRecordingLang);

void TRecordingLang::DeclareProperties(TClassInfo&) {}
