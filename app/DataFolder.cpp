#include "TForm1.h"

#include "BitmapFile.h"
#include "EffectSounds.h"
#include "PictureControl.h"

// Built again at each use: nothing cached, no other folder searched.
QString TForm1::dataPath(const QString& file) const
{
    return game.BaseDir + file;
}

void TForm1::PlayEffectSound(const QString& file)
{
    services.effectSounds.play(dataPath(file));
}

// Only a complete read replaces the control's picture.
void TForm1::LoadDataPicture(PictureControl* control, const QString& file)
{
    control->setPicture(readBitmapFile(dataPath(file)));
}
