/*
 * Registers the two probe classes and declares the properties through which the collecting tests
 * reach them.
 */
#include "EngineFormSupport.h"

VCL_IMPLEMENT_CLASS(TFaultyProbe);
VCL_IMPLEMENT_CLASS(TPathProbe);

void TFaultyProbe::DeclareProperties(TClassInfo& c)
{
    // Caption is read and written through the probe's own accessors; Font is read through
    // TControl's getter but written through the probe's setter.
    c.Property("Caption", &TFaultyProbe::ProbeCaption, &TFaultyProbe::SetProbeCaption);
    c.Property("Font", &TControl::Font, &TFaultyProbe::SetProbeFont);
}

void TPathProbe::DeclareProperties(TClassInfo& c)
{
    using P = TPathProbe;
    // Each property is backed directly by a field; this declaration order is the order in which
    // Title and Filter appear in the collected lines.
    c.Property("FileName", &P::FileName, &P::FileName);
    c.Property("InitialDir", &P::InitialDir, &P::InitialDir);
    c.Property("DefaultExt", &P::DefaultExt, &P::DefaultExt);
    c.Property("HelpFile", &P::HelpFile, &P::HelpFile);
    c.Property("SubKey", &P::SubKey, &P::SubKey);
    c.Property("StorageFile", &P::StorageFile, &P::StorageFile);
    c.Property("LTFFile", &P::LTFFile, &P::LTFFile);
    c.Property("LTFEditor", &P::LTFEditor, &P::LTFEditor);
    c.Property("FieldName", &P::FieldName, &P::FieldName);
    c.Property("Title", &P::Title, &P::Title);
    c.Property("Filter", &P::Filter, &P::Filter);
}
