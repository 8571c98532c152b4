"""A group's writer: every script of a group draws its pictures, hands them to one Group,
which writes each picture's SVG strip and, at the end, the group's manifest.txt.

    group = Group(sys.argv[1], 'The pickups: jewels, hearts and what is drawn with them.')
    group.add('spr_heart', frames, (8, 8), 'the heart: frame 0 whole, frame 1 half')
    group.write()

A picture not drawn by the script (a compose recipe, a repainted picture, an SVG drawn by
hand) is listed with `entry()`; comment lines of the manifest with `note()`.
"""
import os
import sys
import textwrap

from pix import strip, write

COLUMNS = 'name  w h frames  origin  box  scale  kind  source'


def sentence(text):
    """A comment as a manifest line: capitalised and ended with a full stop."""
    text = text[0].upper() + text[1:]
    return text if text.endswith(('.', ':', '!', '?')) else text + '.'


class Group:
    def __init__(self, out, heading, scale=4, box=None, script=None):
        """out: the group folder; heading: the manifest's opening comment (a line or a list);
        scale and box: those of the pictures that do not give their own (see add())."""
        self.out = out
        self.scale = scale
        self.box = box
        self.drawn = []  # (name, frames) of every picture add() wrote, in order
        self.heading = [heading] if isinstance(heading, str) else list(heading)
        self.script = script or os.path.basename(sys.argv[0])
        self.rows = []  # ('note', text) or ('picture', fields)
        self.names = set()
        os.makedirs(out, exist_ok=True)

    def path(self, file_name):
        return os.path.join(self.out, file_name)

    def note(self, *lines):
        """Comment lines in the manifest, before the pictures that follow."""
        for line in lines:
            self.rows.append(('note', line))

    def add(self, name, frames, origin, comment, *, source=None, box=None, scale=None, glow=False):
        """Writes the frames (canvases of one size) side by side as the picture's SVG and lists it.

        source: the SVG's file name (name without spr_, .svg, unless given); box: the
        collision box (left, top, right, bottom) or a function of the frames that gives it,
        the whole frame unless given."""
        source = source or name[4:] + '.svg'
        write(self.path(source), strip(frames), '%s: %s' % (name, comment))
        w, h = frames[0].w, frames[0].h
        self.drawn.append((name, frames))
        box = self.box if box is None else box
        if callable(box):
            box = box(frames)
        self.entry(name, (w, h), len(frames), origin, 'svg', [source], comment=comment, box=box, scale=scale,
                   glow=glow)

    def entry(self, name, size, frames, origin, kind, sources, *, comment=None, box=None, scale=None, glow=False):
        """Lists a picture whose source is made otherwise (compose, remap, tiles, an SVG by hand)."""
        assert name.startswith('spr_') and name not in self.names, name
        self.names.add(name)
        w, h = size
        if comment:
            self.note(sentence(comment))
        box = tuple(box) if box else (0, 0, w, h)
        self.rows.append(('picture', (name, w, h, frames, origin[0], origin[1]) + box +
                          (self.scale if scale is None else scale, kind, ' '.join(sources), glow)))

    def manifest(self):
        """The manifest's text."""
        width = max([len(f[0]) for kind, f in self.rows if kind == 'picture'] + [4])
        out = ['# ' + line if line else '#' for line in self.heading]
        out.append('# Written by tools/art/frame_sources/%s; see ../README.md.' % self.script)
        out.append('#')
        out.append('# ' + COLUMNS)
        for kind, row in self.rows:
            if kind == 'note':
                out += ['# ' + line for line in textwrap.wrap(row, 96)] if row else ['#']
                continue
            name, w, h, frames, ox, oy, bl, bt, br, bb, scale, source_kind, sources, glow = row
            out.append('%-*s %3d %3d %3d   %3d %3d   %3d %3d %3d %3d   %d   %s %s%s' % (
                width, name, w, h, frames, ox, oy, bl, bt, br, bb, scale, source_kind, sources,
                ' +glow' if glow else ''))
        return '\n'.join(out) + '\n'

    def write(self):
        """Writes manifest.txt."""
        with open(self.path('manifest.txt'), 'w') as f:
            f.write(self.manifest())
