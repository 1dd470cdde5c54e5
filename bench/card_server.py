"""What the card server benchmarks share: starting tarot-card-server on a free port of 127.0.0.1 with a
password file, reading its peak memory, and plain-socket requests."""
import os
import signal
import socket
import subprocess
import time

UPLOAD_PATH = "/Brontal/zendri/upload_tarot_infos.php"
DATA_PATH = "/Brontal/zendri/tarot_infos.txt"
TIMESTAMP_PATH = "/Brontal/zendri/tarot_infos_updated_time.txt"


class Server:
    """tarot-card-server serving ROOT, its log in ROOT/server.log, until stopped."""

    def __init__(self, program, root, password):
        self.root = root
        password_file = os.path.join(root, "password.txt")
        with open(password_file, "w") as f:
            f.write(password + "\n")
        with open(os.path.join(root, "server.log"), "ab") as log:
            self.process = subprocess.Popen(
                [program, "--root", root, "--listen", "127.0.0.1:0", "--password-file", password_file],
                stdout=subprocess.PIPE, stderr=log)
        line = self.process.stdout.readline().decode()
        if not line.startswith("listening on 127.0.0.1:"):
            self.stop(signal.SIGKILL)
            raise RuntimeError(f"{program} did not start: {line!r} (see {root}/server.log)")
        self.port = int(line.rsplit(":", 1)[1])

    def peak_memory_mb(self):
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
        raise RuntimeError("no VmHWM")

    def stop(self, how=signal.SIGTERM):
        if self.process.poll() is None:
            self.process.send_signal(how)
        self.process.wait()


def upload_request(password, content, timestamp):
    """The whole request of an upload form; `content` and `timestamp` need no escaping."""
    body = b"pw=" + password.replace(" ", "+").encode() + b"&content=" + content + b"&timestamp=" + timestamp
    head = (f"POST {UPLOAD_PATH} HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n"
            f"Content-Length: {len(body)}\r\n\r\n").encode()
    return head + body


def exchange(port, request, timeout=60):
    """Sends `request` and returns (status, body) of the answer, or (0, b"") when there is none."""
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
            s.sendall(request)
            answer = b""
            while chunk := s.recv(1 << 16):
                answer += chunk
    except OSError:
        return 0, b""
    head, _, body = answer.partition(b"\r\n\r\n")
    try:
        return int(head.split(b" ", 2)[1]), body
    except (IndexError, ValueError):
        return 0, b""


def get(port, path):
    """(status, body, seconds) of a plain read."""
    start = time.monotonic()
    request = f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"
    status, body = exchange(port, request.encode())
    return status, body, time.monotonic() - start
