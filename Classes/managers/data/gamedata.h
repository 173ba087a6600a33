#ifndef GAMEDATA_H
#define GAMEDATA_H

#include <string>

#include "Singleton.h"
#include "serialize.pb.h"

// The per-zone local save record, "zone_%d.dat" in the writable folder.
// Read at every login from the idle phase; nothing in the client writes it.
class gamedata : public Dod::Singleton<gamedata> {
public:
    // Takes the engine's writable folder as it is at creation.
    gamedata();
    ~gamedata() override;

    // Reads the current zone's save file whole. False when it is missing or
    // is not one complete record; the held record then keeps the last good read.
    bool init();
    // "zone_%d.dat" with the "zone" setting, 0 when unset.
    void initSaveFileName();

    const Proto::Serialize& getSerialize() const { return m_serialize; }
    const std::string& getSaveFileName() const { return m_saveFileName; }
    const std::string& getWritableFolder() const { return m_writableFolder; }

private:
    std::string m_writableFolder;
    std::string m_saveFileName;
    Proto::Serialize m_serialize;
};

#endif
