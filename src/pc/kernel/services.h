#pragma once
// The INT 21h functions, one operation each, called by the dispatcher with
// the caller's registers. On failure each sets carry and the DOS error code
// in AX (CpuRegisters::fail).

#include "pc/machine/registers.h"

namespace pc::kernel {

// Clock (clock_services.cpp).
void getDate(CpuRegisters& r);  // 2Ah
void getTime(CpuRegisters& r);  // 2Ch

// Disks, directories and files.
void selectDisk(CpuRegisters& r);          // 0Eh
void getCurrentDisk(CpuRegisters& r);      // 19h
void setTransferArea(CpuRegisters& r);     // 1Ah
void getFreeSpace(CpuRegisters& r);        // 36h
void removeDirectory(CpuRegisters& r);     // 3Ah
void changeDirectory(CpuRegisters& r);     // 3Bh
void deleteFile(CpuRegisters& r);          // 41h
void getCurrentDirectory(CpuRegisters& r); // 47h
void findFirst(CpuRegisters& r);           // 4Eh
void findNext(CpuRegisters& r);            // 4Fh
void renameFile(CpuRegisters& r);          // 56h

// Processes and memory.
void writeString(CpuRegisters& r);     // 09h
void getVersion(CpuRegisters& r);      // 30h
void resizeMemory(CpuRegisters& r);    // 4Ah
void execute(CpuRegisters& r);         // 4Bh (AL = 0)
void terminate(CpuRegisters& r);       // 4Ch
void getReturnCode(CpuRegisters& r);   // 4Dh

}  // namespace pc::kernel
