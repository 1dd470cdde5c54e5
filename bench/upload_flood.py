#!/usr/bin/env python3
"""tarot-card-server under a flood of uploads with a wrong password: for DURATION s (10), CONNECTIONS
connections (16) at once each send, one after the other, forms of MEGABYTES MB (45, under the
default body limit) whose "pw" is wrong, while a normal client reads the timestamp and the database
every 0.1 s. Targets: the server's peak memory (VmHWM) under 64 MB; every normal read answered 200
within 1 s; every flood upload refused with 403. Prints the figures and exits 0 when every target is
met, 1 when one is missed.

usage: bench/upload_flood.py [PROGRAM (build/release/tarot-card-server)] [DURATION] [CONNECTIONS] [MEGABYTES]
"""
import os
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import card_server  # noqa: E402

program = sys.argv[1] if len(sys.argv) > 1 else "build/release/tarot-card-server"
duration = float(sys.argv[2]) if len(sys.argv) > 2 else 10
connections = int(sys.argv[3]) if len(sys.argv) > 3 else 16
megabytes = int(sys.argv[4]) if len(sys.argv) > 4 else 45

with tempfile.TemporaryDirectory() as root:
    folder = os.path.join(root, "Brontal", "zendri")
    os.makedirs(folder)
    with open(os.path.join(folder, "tarot_infos.txt"), "w") as f:
        f.write("QUJD" * 50000)  # 200 kB, about the size of the enciphered shipped database
    with open(os.path.join(folder, "tarot_infos_updated_time.txt"), "w") as f:
        f.write("1700000000")
    server = card_server.Server(program, root, "the right password")
    start_mb = server.peak_memory_mb()
    flood = card_server.upload_request("a wrong password", b"A" * (megabytes << 20), b"1700000001")
    statuses = []
    began = time.monotonic()

    def send_floods():
        while True:
            statuses.append(card_server.exchange(server.port, flood, 300)[0])
            if time.monotonic() - began > duration:
                return

    floods = [threading.Thread(target=send_floods) for _ in range(connections)]
    for t in floods:
        t.start()
    reads, bad_reads, slowest = 0, 0, 0.0
    while any(t.is_alive() for t in floods):
        for path, size in [(card_server.TIMESTAMP_PATH, 10), (card_server.DATA_PATH, 200000)]:
            status, body, seconds = card_server.get(server.port, path)
            reads += 1
            bad_reads += status != 200 or len(body) != size
            slowest = max(slowest, seconds)
        time.sleep(0.1)
    for t in floods:
        t.join()
    took = time.monotonic() - began
    peak_mb = server.peak_memory_mb()
    server.stop()
    with open(os.path.join(root, "server.log")) as log:
        refused = f"POST {card_server.UPLOAD_PATH} 403 "
        dropped = [int(line.split()[3]) for line in log if line.startswith(refused)]

print(f"{program}: {len(statuses)} uploads of {megabytes} MB with a wrong password, {connections} at a time,"
      f" in {took:.1f} s ({len(statuses) * megabytes / took:.0f} MB/s)")
print(f"  server peak memory (VmHWM): {start_mb:.1f} MB at start, {peak_mb:.1f} MB after the flood")
print(f"  bytes read and dropped per refused upload: {min(dropped, default=0)} to {max(dropped, default=0)}")
print("  flood answers: " + ", ".join(f"{statuses.count(s)} x {s}" for s in sorted(set(statuses))))
print(f"  normal reads meanwhile: {reads}, {bad_reads} not 200 with the whole file,"
      f" slowest {slowest * 1000:.0f} ms")
missed = 0
for met, what in [(peak_mb < 64, f"peak memory under 64 MB ({peak_mb:.1f} MB)"),
                  (bad_reads == 0 and reads > 0, "every normal read answered 200"),
                  (slowest < 1.0, f"every normal read within 1 s (slowest {slowest * 1000:.0f} ms)"),
                  (set(statuses) == {403}, "every flood upload refused with 403")]:
    print(("  met:    " if met else "  MISSED: ") + what)
    missed += not met
print("all targets met" if missed == 0 else f"{missed} target(s) missed")
sys.exit(1 if missed else 0)
