// The same faults as store_fault_test.cpp on real file systems: a tiny tmpfs filled to the last
// byte, and a folder remounted read-only (which stops root too), each in a child process with a
// mount namespace of its own, so the mounts vanish with it; without the right to mount (an
// unprivileged CI runner) those are skipped and store_fault_test.cpp still covers the faults. And
// permission bits (chmod), in a child that is not root, since root ignores them.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/storage/store.h"
#include "temp_dir.h"

namespace {

using engine::KeyValueStore;
using nlohmann::json;

constexpr const char* kKey = "testKey123456";
constexpr int skipped = 77;

// Runs `body` in a child with its own mounts; its exit code: 0 when every step held, else the
// number of the first step that did not, `skipped` when mounting is not allowed here.
int inOwnMounts(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(skipped);
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Saves, lets `breakDisk` spoil the folder, checks what the store does, lets `mendDisk` repair it
// and checks that writing resumes; the step numbers are the exit codes.
int saveThroughFault(const std::string& folder, const std::function<bool()>& breakDisk,
                     const std::function<bool()>& mendDisk) {
    const std::string path = folder + "/settings-2";
    if (!KeyValueStore::open(path, kKey)->setMany({{"pointsX", 4712.25}, {"KVGname", "Kage"}})) return 1;
    if (!breakDisk()) return skipped;
    auto store = KeyValueStore::open(path, kKey);
    if (store->get("pointsX") != json(4712.25) || store->get("KVGname") != json("Kage")) return 2;
    if (!store->movedAsidePath().empty()) return 3;
    if (store->set("pointsX", 5000.5) || store->save()) return 4;
    if (!mendDisk()) return skipped;
    if (!store->set("pointsX", 5000.5)) return 5;
    store.reset();
    auto reopened = KeyValueStore::open(path, kKey);
    if (reopened->get("pointsX") != json(5000.5) || reopened->get("KVGname") != json("Kage")) return 6;
    return 0;
}

void expectStepsHeld(int result) {
    if (result == skipped) GTEST_SKIP() << "no right to mount file systems here";
    EXPECT_EQ(result, 0) << "the first step that did not hold";
}

TEST(StoreRealDisk, FullTmpfs) {
    kz_test::TempDir dir;
    const std::string folder = dir.file("disk"), ballast = folder + "/ballast";
    std::filesystem::create_directory(folder);
    expectStepsHeld(inOwnMounts([&] {
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0) return skipped;
        return saveThroughFault(
            folder,
            [&] {
                std::ofstream fill(ballast, std::ios::binary);
                const std::string block(4096, 'x');
                while (fill.write(block.data(), block.size())) fill.flush();
                return std::filesystem::space(folder).available == 0;
            },
            [&] { return std::filesystem::remove(ballast); });
    }));
}

TEST(StoreRealDisk, FolderRemountedReadOnly) {
    kz_test::TempDir dir;
    const std::string folder = dir.file("disk");
    std::filesystem::create_directory(folder);
    expectStepsHeld(inOwnMounts([&] {
        if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return skipped;
        const auto remount = [&](unsigned long flags) {
            return mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | flags, nullptr) == 0;
        };
        return saveThroughFault(
            folder, [&] { return remount(MS_RDONLY); }, [&] { return remount(0); });
    }));
}

// A folder, then the store file in it, made read-only by their permission bits.
TEST(StoreRealDisk, PermissionBitsForbidWriting) {
    struct Case {
        const char* name;
        bool fileOnly;
    } cases[] = {{"folder", false}, {"file", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kz_test::TempDir dir;
        const std::string folder = dir.path().string(), path = folder + "/settings-2";
        const pid_t child = fork();
        if (child == 0) {
            constexpr uid_t nobody = 65534;  // a user of its own, for whom the bits count
            if (geteuid() == 0 &&
                (chown(folder.c_str(), nobody, nobody) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
                _exit(skipped);
            const std::string target = c.fileOnly ? path : folder;
            const mode_t writable = c.fileOnly ? 0644 : 0755, readOnly = c.fileOnly ? 0444 : 0555;
            _exit(saveThroughFault(
                folder, [&] { return chmod(target.c_str(), readOnly) == 0; },
                [&] { return chmod(target.c_str(), writable) == 0; }));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the first step that did not hold";
    }
}

}  // namespace
