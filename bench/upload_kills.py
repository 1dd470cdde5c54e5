#!/usr/bin/env python3
"""tarot-card-server killed (SIGKILL) at random moments of uploads of several sizes (3 kB to 8 MB of
content): each kill comes at a moment drawn uniformly from the median upload time of its size and a
fifth more, again and again until KILLS (200) of them have come before the upload's answer (those
that come after it are counted apart). After every kill the timestamp and data files, as found on
disk through their names and as a restarted server serves them, must come from one upload. Target:
no mismatched pair. Prints the figures and exits 0 when the target is met, 1 when it is missed.

usage: bench/upload_kills.py [PROGRAM (build/release/tarot-card-server)] [KILLS] [SEED]
"""
import os
import random
import signal
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import card_server  # noqa: E402

program = sys.argv[1] if len(sys.argv) > 1 else "build/release/tarot-card-server"
kills = int(sys.argv[2]) if len(sys.argv) > 2 else 200
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 22)
password = "the right password"
sizes = [3 << 10, 8 << 10, 64 << 10, 1 << 20, 8 << 20]
uploads = {}  # timestamp -> content


def new_upload(number, size):
    tag = b"%08d" % number
    content = bytes([ord("A") + number % 26]) * (size - len(tag)) + tag
    timestamp = b"%d" % (1700000000 + number)
    uploads[timestamp] = content
    return card_server.upload_request(password, content, timestamp)


def mismatch(timestamp, data):
    return uploads.get(timestamp) != data


with tempfile.TemporaryDirectory() as root:
    folder = os.path.join(root, "Brontal", "zendri")
    server = card_server.Server(program, root, password)
    # How long an upload of each size takes here: the median of five whole uploads.
    took = {}
    number = 0
    for size in sizes:
        times = []
        for _ in range(5):
            number += 1
            start = time.monotonic()
            status, _ = card_server.exchange(server.port, new_upload(number, size))
            times.append(time.monotonic() - start)
            assert status == 200, f"an upload of {size} bytes answered {status}"
        took[size] = sorted(times)[2]

    cut, after, on_disk, served = 0, 0, 0, 0
    by_size = {size: 0 for size in sizes}
    while cut < kills:
        size = rng.choice(sizes)
        number += 1
        request = new_upload(number, size)
        answer = []
        client = threading.Thread(target=lambda: answer.append(card_server.exchange(server.port, request)[0]))
        client.start()
        time.sleep(rng.uniform(0, 1.2 * took[size]))
        server.stop(signal.SIGKILL)
        client.join()
        after += answer == [200]
        cut += answer != [200]
        by_size[size] += answer != [200]
        with open(os.path.join(folder, "tarot_infos_updated_time.txt"), "rb") as t, \
                open(os.path.join(folder, "tarot_infos.txt"), "rb") as d:
            on_disk += mismatch(t.read(), d.read())
        server = card_server.Server(program, root, password)
        _, timestamp, _ = card_server.get(server.port, card_server.TIMESTAMP_PATH)
        _, data, _ = card_server.get(server.port, card_server.DATA_PATH)
        served += mismatch(timestamp, data)
    server.stop()

print(f"{program}: {cut} kills during uploads (before their answer) of "
      + ", ".join(f"{size >> 10} kB ({by_size[size]})" for size in sizes)
      + f"; {after} more came after the answer")
print("  median upload times here: "
      + ", ".join(f"{size >> 10} kB {took[size] * 1000:.1f} ms" for size in sizes))
print(f"  mismatched pairs: {on_disk} on disk, {served} served after a restart")
met = on_disk == 0 and served == 0
print(("  met:    " if met else "  MISSED: ") + "no mismatched pair")
sys.exit(0 if met else 1)
