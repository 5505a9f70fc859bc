"""What the road hears Orca say (reader.py), read from a debug file written as Orca writes it: a time stamp
before each record, a text with line breaks going on over lines indented as far as the stamp is long.

    python3 tests/roads/harness/test_reader.py
"""

import os
import socket
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from harness.reader import Reader, Utterances  # noqa: E402

VOICE = "{'established': False, 'family': {'name': 'zh', 'lang': 'zh'}, 'rate': 50}"
GOES_ON = " " * 18

DEBUG_FILE = (
    "08:01:02.000001 - SPEECH: Last spoke 0.5000 seconds ago\n"
    f"08:01:02.000002 - SPEECH OUTPUT: '选择城市 label'{VOICE}\n"
    # An event, its source on a line of its own indented like a text that goes on.
    "08:01:02.000003 - OBJECT EVENT: object:state-changed:focused (1, 0, None)\n"
    f"{GOES_ON}app.name='quilvane' name='杭州' role='list item' state='focused'\n"
    # A label of two lines, read whole.
    f"08:01:02.000004 - SPEECH OUTPUT: '恭喜您，购买成功\n{GOES_ON}我们将于明天送达'{VOICE}\n"
    # Another voice for capitals, and a key echo with a space before the voice.
    f"08:01:02.000005 - SPEECH OUTPUT: 'OK' voice=uppercase{VOICE}\n"
    f"08:01:02.000006 - SPEECH OUTPUT: 'Tab ' {VOICE}\n"
    # Said while reading a whole window, with no voice.
    "08:01:02.000007 - SPEECH OUTPUT: 'it's here'\n"
    "08:01:02.000008 - EVENT MANAGER: processing\n"
)

SAID = ["选择城市 label", "恭喜您，购买成功\n我们将于明天送达", "OK", "Tab ", "it's here"]


class Heard(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.path = os.path.join(folder.name, "orca-debug.txt")
        open(self.path, "w").close()
        self.utterances = Utterances(self.path)

    def append(self, text):
        with open(self.path, "a", encoding="utf-8") as f:
            f.write(text)

    def test_every_utterance_whole_and_in_order(self):
        self.append(DEBUG_FILE)
        self.assertEqual(self.utterances.said(), SAID)

    def test_read_as_the_file_grows_at_any_point(self):
        # However the writes fall (in the middle of a character, of a line, of a text that goes on), what is
        # heard is never a part of an utterance and, once the file is whole, every utterance.
        data = DEBUG_FILE.encode("utf-8")
        for cut in range(1, len(data)):
            with self.subTest(cut=cut):
                with open(self.path, "wb") as f:
                    f.write(data[:cut])
                utterances = Utterances(self.path)
                early = utterances.said()
                self.assertEqual(early, SAID[:len(early)], "heard before the rest was written")
                with open(self.path, "ab") as f:
                    f.write(data[cut:])
                self.assertEqual(utterances.said(), SAID)

    def test_last_record_counts_once_its_voice_ends_it(self):
        self.append(f"08:01:02.000001 - SPEECH OUTPUT: '合计 ¥12.50 label'{VOICE}\n")
        self.assertEqual(self.utterances.said(), ["合计 ¥12.50 label"])
        self.append("08:01:02.000002 - SPEECH OUTPUT: '恭喜您，购买成功\n")
        self.assertEqual(self.utterances.said(), ["合计 ¥12.50 label"])
        self.append(f"{GOES_ON}我们将于明天送达'{VOICE}\n")
        self.assertEqual(self.utterances.said(), ["合计 ¥12.50 label", "恭喜您，购买成功\n我们将于明天送达"])

    def test_no_file_yet(self):
        self.assertEqual(Utterances(self.path + ".none").said(), [])



class SpeechSocket(unittest.TestCase):
    def test_the_speech_servers_socket_is_reached_from_a_folder_of_any_depth(self):
        # A road's folder under a checkout of 100 characters and more: its socket's path would be longer than a
        # socket's address holds.
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "d" * (200 - len(folder)))
            os.mkdir(out)
            reader = Reader(out)
            self.addCleanup(reader.stop)
            address = reader._environment()[0]["SPEECHD_ADDRESS"].removeprefix("unix_socket:")
            with socket.socket(socket.AF_UNIX) as listening, socket.socket(socket.AF_UNIX) as calling:
                listening.bind(address)
                listening.listen()
                calling.connect(address)
            self.assertTrue(os.path.exists(os.path.join(out, "reader", "speechd.sock")))

if __name__ == "__main__":
    unittest.main()
