/* insncount.c -- a plugin for qemu-arm and qemu-aarch64 (QEMU 7.2, Debian's
 * qemu-user) that counts the guest instructions each guest thread executes
 * between the marks of bench/window.cpp, so that the bench driver's operations can be
 * counted on ARM as callgrind counts them on the build machine:
 *   qemu-arm -plugin ./libinsncount.so,out=FILE PROGRAM
 * A mark is the system call write(-1, NULL, m): m = 1 opens a window, 2
 * closes it, 3 appends the instructions of the windows since the last 3
 * to FILE, one number a line. Each thread counts alone, so the marks of
 * one thread see only that thread's instructions.
 *
 * Debian ships QEMU's plugin interface in the emulator but neither its
 * header nor its example plugins; the few declarations used are below, as
 * QEMU 7.2's qemu-plugin.h (plugin API version 1) gives them. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef uint64_t qemu_plugin_id_t;
typedef struct qemu_info_t qemu_info_t;
struct qemu_plugin_tb;
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_CB_R_REGS, QEMU_PLUGIN_CB_RW_REGS };
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb* tb);
typedef void (*qemu_plugin_vcpu_udata_cb_t)(unsigned int vcpu_index, void* userdata);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void* userdata);
typedef void (*qemu_plugin_vcpu_syscall_cb_t)(qemu_plugin_id_t id, unsigned int vcpu_index,
                                              int64_t num, uint64_t a1, uint64_t a2, uint64_t a3,
                                              uint64_t a4, uint64_t a5, uint64_t a6, uint64_t a7,
                                              uint64_t a8);
void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb* tb, qemu_plugin_vcpu_udata_cb_t cb,
                                          enum qemu_plugin_cb_flags flags, void* userdata);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
void qemu_plugin_register_vcpu_syscall_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_syscall_cb_t cb);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void* userdata);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

/* Guest threads are numbered from 0 in the order they start. */
enum { maxThreads = 64 };
static uint64_t executed[maxThreads];
static uint64_t openedAt[maxThreads];
static uint64_t inWindows[maxThreads];
static FILE* out;

static void onBlock(unsigned int thread, void* instructions)
{
    if (thread < maxThreads)
        executed[thread] += (uint64_t)(uintptr_t)instructions;
}

/* Every block counts all its instructions when it starts. */
static void onTranslate(qemu_plugin_id_t id, struct qemu_plugin_tb* tb)
{
    (void)id;
    qemu_plugin_register_vcpu_tb_exec_cb(tb, onBlock, QEMU_PLUGIN_CB_NO_REGS,
                                         (void*)(uintptr_t)qemu_plugin_tb_n_insns(tb));
}

/* ARM EABI's write is system call 4, aarch64's 64 (qemu-aarch64, the
 * handheld port's 64-bit build). */
static void onSyscall(qemu_plugin_id_t id, unsigned int thread, int64_t num, uint64_t a1,
                      uint64_t a2, uint64_t a3, uint64_t a4, uint64_t a5, uint64_t a6,
                      uint64_t a7, uint64_t a8)
{
    (void)id, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8;
    if ((num != 4 && num != 64) || (uint32_t)a1 != 0xffffffffu || a2 != 0 || thread >= maxThreads)
        return;
    switch (a3) {
    case 1: openedAt[thread] = executed[thread]; break;
    case 2: inWindows[thread] += executed[thread] - openedAt[thread]; break;
    case 3:
        fprintf(out, "%llu\n", (unsigned long long)inWindows[thread]);
        fflush(out);
        inWindows[thread] = 0;
        break;
    default: break;
    }
}

static void onExit(qemu_plugin_id_t id, void* unused)
{
    (void)id, (void)unused;
    if (out && out != stderr)
        fclose(out);
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id,
                                                               const qemu_info_t* info, int argc,
                                                               char** argv)
{
    (void)info;
    out = stderr;
    for (int i = 0; i < argc; i++)
        if (strncmp(argv[i], "out=", 4) == 0 && !(out = fopen(argv[i] + 4, "w")))
            return -1;
    qemu_plugin_register_vcpu_tb_trans_cb(id, onTranslate);
    qemu_plugin_register_vcpu_syscall_cb(id, onSyscall);
    qemu_plugin_register_atexit_cb(id, onExit, NULL);
    return 0;
}
