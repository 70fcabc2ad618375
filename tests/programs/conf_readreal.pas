program conf_readreal;
{ Read and ReadLn into every real type: plain variables, array elements,
  record fields between other fields, pointer targets, VAR parameters;
  mixed with integers and characters on the same lines. Val into every real
  type. }
type Rec = record s: Single; i: Integer; e: Extended; b: Byte end;
var a: array[1..3] of Single; x: array[0..2] of Extended; r: Rec; i, code: Integer;
    p: ^Extended; ps: ^Single; w: Word; sh: ShortInt; si: SmallInt; ch: Char;
    e: Extended; d: Double; s: Single; re: Real;
    guard: record before: Integer; v: Single; after: Integer end;
procedure RdVar(var v: Extended; var s: Single);
begin Read(v, s) end;
procedure ValVar(var v: Single);
begin Val('6.5', v, code) end;
begin
  ReadLn(e); WriteLn(e:0:3);
  ReadLn(d); WriteLn(d:0:3);
  ReadLn(s); WriteLn(s:0:3);
  ReadLn(re); WriteLn(re:0:3);
  ReadLn(e, d); WriteLn(e:0:3, ' ', d:0:3);
  Read(e); Read(s); WriteLn(e:0:3, ' ', s:0:3);
  for i := 1 to 3 do Read(a[i]);
  ReadLn;
  for i := 1 to 3 do Write(a[i]:0:2, ' '); WriteLn;
  for i := 0 to 2 do Read(x[i]);
  for i := 0 to 2 do Write(x[i]:0:4, ' '); WriteLn;
  r.i := 11; r.b := 22;
  ReadLn(r.s, r.e);
  WriteLn(r.s:0:3, ' ', r.i, ' ', r.e:0:3, ' ', r.b);
  New(p); New(ps);
  ReadLn(p^, ps^); WriteLn(p^:0:3, ' ', ps^:0:3);
  RdVar(p^, ps^); ReadLn; WriteLn(p^:0:3, ' ', ps^:0:3);
  Read(w, sh, si, ch); ReadLn;
  WriteLn(w, ' ', sh, ' ', si, ' [', ch, ']');
  guard.before := 1; guard.after := 2;
  ReadLn(guard.v);
  WriteLn(guard.before, ' ', guard.v:0:2, ' ', guard.after);
  Val('2.5', e, code); WriteLn('ext ', e:0:3, ' ', code);
  Val('-0.75', s, code); WriteLn('single ', s:0:3, ' ', code);
  Val('1e300', d, code); WriteLn('double ', d > 1e299, ' ', code);
  Val('12x', e, code); WriteLn('ext bad ', code);
  Val('-4.25', guard.v, code);
  WriteLn(guard.before, ' ', guard.v:0:2, ' ', guard.after, ' ', code);
  ValVar(s); WriteLn('var single ', s:0:2);
  Val('3.75', x[1], code); WriteLn('element ', x[1]:0:2, ' ', x[0]:0:4, ' ', x[2]:0:4);
end.
