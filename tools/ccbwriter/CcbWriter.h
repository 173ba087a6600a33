// Writes CocosBuilder documents (.ccbi, version 5) from a JSON description.
#ifndef KAV_CCBWRITER_H
#define KAV_CCBWRITER_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ccbwriter {

// Bit-packed primitives of the format. Integers are Elias gamma codes written from the
// least significant bit of each byte; every integer ends on a byte boundary.
class BitWriter
{
public:
    void writeByte(uint8_t b);
    void writeBool(bool b) { writeByte(b ? 1 : 0); }
    void writeUInt(uint32_t v);
    void writeSInt(int32_t v);
    // Shortest form: 0, 1, -1, 0.5, a whole number, else an IEEE single.
    void writeFloat(float f);
    void writeRaw(const void* data, size_t n);
    const std::vector<uint8_t>& bytes() const { return m_out; }

private:
    void writeBits(uint64_t value, int count); // most significant first
    void align();
    std::vector<uint8_t> m_out;
    int m_bit = 0;
};

// Property type names as the JSON writes them ("Position", "Check", ...) -> type id; -1 if unknown.
int propertyTypeId(const std::string& name);

// Builds the document. The JSON:
// { "jsControlled": false, "autoPlay": <sequence id or name, or -1>,
//   "sequences": [ { "id", "name", "duration", "chained": <id, name or -1>,
//                    "callbacks": [ { "time", "name", "target" } ],
//                    "sounds": [ { "time", "file", "pitch", "pan", "gain" } ] } ],
//   "root": <node> }
// node: { "class", "jsController", "member": { "target": 1|2, "name" },
//         "properties": [ { "name", "type", "value", "platform" } ], "extraProperties": [...],
//         "animated": [ { "sequence": <id or name>, "properties": [ { "name", "type",
//             "keyframes": [ { "time", "easing", "easingOpt", "value" } ] } ] } ],
//         "children": [ <node>, ... ] }
// Values by type: Position/Size/ScaleLock [x, y, unitType]; Point/PointLock/FloatXY/FloatVar
// [a, b]; FloatScale [v, scaleType]; Degrees/Float number; Integer/IntegerLabeled/Byte int;
// Check bool; Color3 [r, g, b]; Color4FVar [[r, g, b, a], [r, g, b, a]]; Flip [x, y];
// Blendmode [src, dst]; SpriteFrame [sheet, frame]; Animation [file, name];
// Texture/FntFile/Text/FontTTF/String/CCBFile string; Block [selector, target];
// BlockCCControl [selector, target, events]. Keyframe values use the same forms
// (Position/ScaleLock/FloatXY keyframes: [x, y]).
bool writeDocument(const nlohmann::json& doc, std::vector<uint8_t>& out, std::string& error);

} // namespace ccbwriter

#endif
