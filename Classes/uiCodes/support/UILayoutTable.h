// What the generated layout classes share: the element tables they are built
// from, and the manifest of every generated class for tests and tools.
#ifndef UIGEN_UILAYOUTTABLE_H
#define UIGEN_UILAYOUTTABLE_H

#include <string>
#include <typeinfo>
#include <vector>

#include "INS_UIAssetsCache.h"
#include "INS_UIWidgets.h"

namespace uigen {

enum Kind : unsigned char {
    kImage,
    kColorImage,
    kLabel,
    kImageLabel,
    kTextInput,
    kButton,
    kControlButton,
    kLoader,
    kContainer,
    kCommon,
};

typedef zuz1000::INS_UIObject* (*MakeNested)(INS_UIAssets* assets, int base);
typedef zuz1000::INS_UIObject* (*MakePiece)();

// One element of a generated class: its kind, its key and (containers) the
// first key of its run, both relative to the class's base.
struct Element {
    unsigned char kind;
    int key;
    int childBase;
    MakeNested nested;
    MakePiece piece;
};

// "uiConfig_" and the number.
std::string keyName(int key);
// Layouts with two files take the 640 x 960 one only at a window height of exactly 960.
bool windowIs960();
// Builds the elements in table order, adds each to obj (a null adds nothing)
// and stores it in its slot.
void buildElements(zuz1000::INS_UIObject* obj, int base, const Element* table, int count,
                   cocos2d::CCNode** slots);
// One element the way buildElements does it; null when it cannot be built.
cocos2d::CCNode* buildElement(zuz1000::INS_UIObject* obj, int base, const Element& e);

// ---- manifest

typedef cocos2d::CCNode* (*Getter)(cocos2d::CCNode* owner);
typedef cocos2d::CCNode* (*Member)(cocos2d::CCNode* owner, int slot);

// One element of a built layout, in creation order (a parent before its children).
struct InstanceInfo {
    int parent;               // index of the parent instance; -1 for the root
    int slot;                 // its member slot in the parent's class
    const char* name;         // the UI name the layout file gives it
    unsigned char kind;
    int key;
    const char* className;    // containers: the class name it goes by (maybe an alias)
    const std::type_info* type; // containers: that class
    Getter getter;            // its read operation on the parent, or null
    const char* getterName;
    Member member;            // containers: reads one of its own member slots
    bool alternate;           // shown instead of another element at its place, never with it
                              // (the layout viewer and the look check leave it hidden)
};

struct PieceInfo {
    const char* name;         // "mc_img_title8"
    zuz1000::INS_UIObject* (*make)();
};

struct RootInfo {
    const char* name;
    bool pair;                // two files by window height
    bool hasCreate;
    cocos2d::CCNode* (*make)();   // create(), or construct + createUI() for cells without create()
    void (*dispose)();            // disposeUIAssets, or null
    const char* (*fileName)();    // the file the window's size selects now
    const InstanceInfo* instances;
    int instanceCount;
    Member member;                // reads one of the root's member slots
    bool library;
    const PieceInfo* pieces;      // libraries: their decoration factories
    int pieceCount;
};

// The built node of every instance of a root built by its make(), in manifest order
// (null where none was built).
std::vector<cocos2d::CCNode*> instanceNodes(const RootInfo& root, cocos2d::CCNode* node);

} // namespace uigen

// Every generated root (the build's own layouts).
std::vector<const uigen::RootInfo*> uigenAllRoots();

#endif
