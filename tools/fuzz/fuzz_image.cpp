// libFuzzer target: the image readers. First byte: 0 PNG, 1 JPEG, 2 WebP,
// 3 a JPEG colour image with its alpha partner (second byte: where the
// rest is cut in two), 4 PVR, 5 PVR packed with zlib (.pvr.ccz), 6 gzip
// (.pvr.gz), 7 any, told by its bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CCImage.h"
#include "CCTexturePVR.h"
#include "FuzzSupport.h"

using namespace cocos2d;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int kind = data[0] % 8;
    const size_t cut = (size - 2) * data[1] / 255;
    ++data;
    --size;
    CCImage* image = new CCImage();
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 7: {
        static const CCImage::EImageFormat formats[] = {CCImage::kFmtPng, CCImage::kFmtJpg, CCImage::kFmtWebp};
        image->initWithImageData(const_cast<uint8_t*>(data), (int)size,
                                 kind == 7 ? CCImage::kFmtUnKnown : formats[kind]);
        break;
    }
    case 3: {
        ++data;
        --size;
        kavfuzz::writeScratch("pair.alpha.jpg", data + cut, size - cut);
        const std::string colour = kavfuzz::writeScratch("pair.rgba.jpg", data, cut);
        image->initWithImageFile(colour.c_str(), CCImage::kFmtJpg);
        break;
    }
    case 4: {
        CCTexturePVR* pvr = new CCTexturePVR();
        pvr->initWithContentsData(const_cast<uint8_t*>(data), (int)size);
        pvr->release();
        break;
    }
    default: {
        const std::string path = kavfuzz::writeScratch(kind == 5 ? "fuzz.pvr.ccz" : "fuzz.pvr.gz", data, size);
        CCTexturePVR* pvr = new CCTexturePVR();
        pvr->initWithContentsOfFile(path.c_str());
        pvr->release();
        break;
    }
    }
    image->release();
    return 0;
}
