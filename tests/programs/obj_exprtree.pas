program ObjExprTree;
{ An expression evaluator: a tokenizer fills variant records, a
  recursive-descent parser builds a tree of node objects (numbers,
  variables, unary and binary operators) through base-type pointers, and
  virtual methods evaluate, print and count the tree. Destructors free
  the children. Variables live in a symbol table object. }
type
  TTokKind = (tkNum, tkIdent, tkOp, tkLParen, tkRParen, tkEnd);
  TToken = record
    case kind: TTokKind of
      tkNum: (value: Real);
      tkIdent: (name: Char);
      tkOp: (op: Char);
      tkLParen, tkRParen, tkEnd: ();
  end;

  TSymbols = object
    values: array['a'..'z'] of Real;
    defined: set of Char;
    procedure Clear;
    procedure Define(n: Char; v: Real);
    function Get(n: Char; var v: Real): Boolean;
  end;

  PNode = ^TNode;
  TNode = object
    constructor Init;
    destructor Done; virtual;
    function Eval(var s: TSymbols): Real; virtual;
    function Show: String; virtual;
    function Count: Integer; virtual;
  end;

  PNum = ^TNum;
  TNum = object(TNode)
    v: Real;
    constructor Init(x: Real);
    function Eval(var s: TSymbols): Real; virtual;
    function Show: String; virtual;
  end;

  PVar = ^TVar;
  TVar = object(TNode)
    n: Char;
    constructor Init(c: Char);
    function Eval(var s: TSymbols): Real; virtual;
    function Show: String; virtual;
  end;

  PUnary = ^TUnary;
  TUnary = object(TNode)
    arg: PNode;
    constructor Init(a: PNode);
    destructor Done; virtual;
    function Eval(var s: TSymbols): Real; virtual;
    function Show: String; virtual;
    function Count: Integer; virtual;
  end;

  PBinary = ^TBinary;
  TBinary = object(TUnary)
    op: Char;
    right: PNode;
    constructor Init(o: Char; l, r: PNode);
    destructor Done; virtual;
    function Eval(var s: TSymbols): Real; virtual;
    function Show: String; virtual;
    function Count: Integer; virtual;
  end;

var
  liveNodes: Integer;
  errors: Integer;

procedure TSymbols.Clear;
begin
  defined := [];
end;

procedure TSymbols.Define(n: Char; v: Real);
begin
  values[n] := v;
  defined := defined + [n];
end;

function TSymbols.Get(n: Char; var v: Real): Boolean;
begin
  Get := n in defined;
  if n in defined then v := values[n] else v := 0;
end;

constructor TNode.Init;
begin
  Inc(liveNodes);
end;

destructor TNode.Done;
begin
  Dec(liveNodes);
end;

function TNode.Eval(var s: TSymbols): Real;
begin
  Eval := 0;
end;

function TNode.Show: String;
begin
  Show := '?';
end;

function TNode.Count: Integer;
begin
  Count := 1;
end;

constructor TNum.Init(x: Real);
begin
  inherited Init;
  v := x;
end;

function TNum.Eval(var s: TSymbols): Real;
begin
  Eval := v;
end;

function TNum.Show: String;
var
  t, f: String;
  cents: LongInt;
begin
  cents := Round(v * 100);
  Str(cents div 100, t);
  if cents mod 100 <> 0 then
  begin
    Str(100 + cents mod 100, f);
    t := t + '.' + Copy(f, 2, 2);
  end;
  Show := t;
end;

constructor TVar.Init(c: Char);
begin
  inherited Init;
  n := c;
end;

function TVar.Eval(var s: TSymbols): Real;
var
  x: Real;
begin
  if not s.Get(n, x) then Inc(errors);
  Eval := x;
end;

function TVar.Show: String;
begin
  Show := n;
end;

constructor TUnary.Init(a: PNode);
begin
  inherited Init;
  arg := a;
end;

destructor TUnary.Done;
begin
  if arg <> nil then Dispose(arg, Done);
  inherited Done;
end;

function TUnary.Eval(var s: TSymbols): Real;
begin
  Eval := -arg^.Eval(s);
end;

function TUnary.Show: String;
begin
  Show := '(-' + arg^.Show + ')';
end;

function TUnary.Count: Integer;
begin
  Count := 1 + arg^.Count;
end;

constructor TBinary.Init(o: Char; l, r: PNode);
begin
  inherited Init(l);
  op := o;
  right := r;
end;

destructor TBinary.Done;
begin
  Dispose(right, Done);
  inherited Done;
end;

function TBinary.Eval(var s: TSymbols): Real;
var
  a, b: Real;
begin
  a := arg^.Eval(s);
  b := right^.Eval(s);
  case op of
    '+': Eval := a + b;
    '-': Eval := a - b;
    '*': Eval := a * b;
    '/': if b = 0 then begin Inc(errors); Eval := 0; end else Eval := a / b;
    '^': begin
           Eval := 1;
           if b > 0 then Eval := Exp(b * Ln(a));
         end;
  end;
end;

function TBinary.Show: String;
begin
  Show := '(' + arg^.Show + ' ' + op + ' ' + right^.Show + ')';
end;

function TBinary.Count: Integer;
begin
  Count := inherited Count + right^.Count;
end;

{ The parser: a string, a position and the current token. }
var
  src: String;
  pos: Integer;
  tok: TToken;

procedure NextTok;
var
  start: Integer;
  code: Integer;
begin
  while (pos <= Length(src)) and (src[pos] = ' ') do Inc(pos);
  if pos > Length(src) then
    tok.kind := tkEnd
  else
    case src[pos] of
      '0'..'9', '.':
        begin
          start := pos;
          while (pos <= Length(src)) and (src[pos] in ['0'..'9', '.']) do Inc(pos);
          tok.kind := tkNum;
          Val(Copy(src, start, pos - start), tok.value, code);
        end;
      'a'..'z':
        begin
          tok.kind := tkIdent;
          tok.name := src[pos];
          Inc(pos);
        end;
      '(': begin tok.kind := tkLParen; Inc(pos); end;
      ')': begin tok.kind := tkRParen; Inc(pos); end;
    else
      begin
        tok.kind := tkOp;
        tok.op := src[pos];
        Inc(pos);
      end;
    end;
end;

function ParseExpr: PNode; forward;
function ParsePower: PNode; forward;

function ParseFactor: PNode;
var
  p: PNode;
begin
  case tok.kind of
    tkNum: begin p := New(PNum, Init(tok.value)); NextTok; end;
    tkIdent: begin p := New(PVar, Init(tok.name)); NextTok; end;
    tkLParen:
      begin
        NextTok;
        p := ParseExpr;
        if tok.kind = tkRParen then NextTok else Inc(errors);
      end;
    tkOp:
      if tok.op = '-' then
      begin
        NextTok;
        p := New(PUnary, Init(ParsePower));
      end
      else
      begin
        Inc(errors);
        NextTok;
        p := New(PNum, Init(0));
      end;
  else
    begin
      Inc(errors);
      p := New(PNum, Init(0));
    end;
  end;
  ParseFactor := p;
end;

function ParsePower: PNode;
var
  p: PNode;
begin
  p := ParseFactor;
  if (tok.kind = tkOp) and (tok.op = '^') then
  begin
    NextTok;
    p := New(PBinary, Init('^', p, ParsePower()));
  end;
  ParsePower := p;
end;

function ParseTerm: PNode;
var
  p: PNode;
  o: Char;
begin
  p := ParsePower;
  while (tok.kind = tkOp) and (tok.op in ['*', '/']) do
  begin
    o := tok.op;
    NextTok;
    p := New(PBinary, Init(o, p, ParsePower));
  end;
  ParseTerm := p;
end;

function ParseExpr: PNode;
var
  p: PNode;
  o: Char;
begin
  p := ParseTerm;
  while (tok.kind = tkOp) and (tok.op in ['+', '-']) do
  begin
    o := tok.op;
    NextTok;
    p := New(PBinary, Init(o, p, ParseTerm));
  end;
  ParseExpr := p;
end;

procedure Run(const text: String; var syms: TSymbols);
var
  tree: PNode;
  value: Real;
begin
  src := text;
  pos := 1;
  errors := 0;
  NextTok;
  tree := ParseExpr;
  if tok.kind <> tkEnd then Inc(errors);
  value := tree^.Eval(syms);
  write(text, ' => ', tree^.Show, ' [', tree^.Count, ' nodes] = ');
  if errors = 0 then writeln(value:0:4) else writeln('error (', errors, ')');
  Dispose(tree, Done);
end;

var
  syms: TSymbols;

begin
  liveNodes := 0;
  syms.Clear;
  syms.Define('x', 3);
  syms.Define('y', 0.5);
  syms.Define('r', 2);
  Run('1 + 2 * 3', syms);
  Run('(1 + 2) * 3', syms);
  Run('-x * -(y + 1)', syms);
  Run('2 ^ 3 ^ 2', syms);
  Run('3.14159 * r ^ 2', syms);
  Run('x / (y - 0.5)', syms);
  Run('x + z', syms);
  Run('10 / 4 - 1.25 * (x - 1)', syms);
  Run('(x + 1', syms);
  Run('x * * 2', syms);
  writeln('live nodes at the end: ', liveNodes);
  writeln('size of a token: ', SizeOf(TToken) > SizeOf(Real));
end.
